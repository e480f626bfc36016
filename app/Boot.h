#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class World;
}

// What every run does once its assets are chosen, before its first world: the project's layers, every
// behaviour class registered, every static as at launch.
void BootGame();
// Every behaviour class of every module, registered by name for the scene files.
void RegisterEverything();
// Every static of the engine and the game back to its value at launch, as at a new run of the app.
void StartNewRun();
// The object layers and sorting layers of settings/project.json in the assets (defaults and one log
// line when the file is missing).
void LoadProjectSettings();
// The built assets, found from the executable's real location (so a link to it finds them too):
// build/<preset>/assets in the build tree, <prefix>/share/tidyrooms once installed or unpacked.
std::filesystem::path DefaultAssetsDir();
// The frame-loop systems of a world.
void InstallSystems(engine::World& world);

// What --ads asks of the ad network; without it the settings decide.
struct AdsChoice {
    enum class Mode { Settings, Off, Test, Fill, Fail };
    Mode mode = Mode::Settings;
    float fillRate = 1;
};
// The local ad network with the settings of settings/ads.json and the command line's choice.
void ChooseAdNetwork(const AdsChoice& choice, bool headless);
