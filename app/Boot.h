#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class RenderSystem;
class World;
}  // namespace engine

// What every run does once its assets are chosen, before its first world: every static of the
// engine and the game as at launch, the project's layers, every behaviour class registered.
void BootGame();
// Everything the engine and the game register before the first scene: the behaviour classes of
// every module and the game's template of item sprites.
void RegisterEverything();
// The engine's statics as a fresh process has them: clocks, input, screen, layers, the scene
// manager's state, the ad network. What a run chooses for itself (the asset root, the preference
// store, the log, a set date, the seeds) is left to the run, and caches to the asset root's change.
void ResetEngineStatics();
// A new run of the app in this process: the engine's statics and the game's back to their
// class-load values. The first step of BootGame, made before the settings are loaded and the
// world is made.
void ResetForNewRun();
// The object layers and sorting layers of settings/project.json in the assets (defaults and one log
// line when the file is missing).
void LoadProjectSettings();
// The built assets, found from the executable's real location (so a link to it finds them too):
// build/<preset>/assets in the build tree, <prefix>/share/tidyrooms once installed or unpacked.
std::filesystem::path DefaultAssetsDir();
// The world's frame systems: the ad network's, input routing, animation and drawing (which draws
// nothing until it is given a target).
engine::RenderSystem& InstallSystems(engine::World& world);

// What --ads asks of the ad network; without it the settings decide.
struct AdsChoice {
    enum class Mode { Settings, Off, Test, Fill, Fail };
    Mode mode = Mode::Settings;
    float fillRate = 1;
    bool operator==(const AdsChoice&) const = default;
};
// The local ad network with the settings of settings/ads.json and the command line's choice.
void ChooseAdNetwork(const AdsChoice& choice, bool headless);
