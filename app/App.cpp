#include "App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// The built assets sit beside the executable's real location (build/<preset>/assets), so a link
// to the executable finds them too.
fs::path DefaultAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    return exe.parent_path().parent_path() / "assets";
}

int PrintPrefs(const Options& o) {
    const std::string path = o.prefsPath.empty() ? engine::PreferenceStore::DefaultPath() : o.prefsPath;
    if (path.empty()) {
        std::cerr << "no preference store location\n";
        return 1;
    }
    if (!fs::exists(path)) return 0;  // nothing stored yet
    engine::PreferenceStore::OpenFile(path);
    for (const auto& [key, value] : engine::PreferenceStore::Current().AllSorted()) std::cout << key << "=" << value << "\n";
    return 0;
}

void OpenStore(const Options& o) {
    if (!o.prefsPath.empty()) {
        engine::PreferenceStore::OpenFile(o.prefsPath);
    } else if (o.headless) {
        engine::PreferenceStore::OpenInMemory();  // tests and bots never touch a player's store
    } else {
        const std::string path = engine::PreferenceStore::DefaultPath();
        if (path.empty()) engine::PreferenceStore::OpenInMemory();
        else engine::PreferenceStore::OpenFile(path);
    }
}

void LoadProjectSettings() {
    if (!engine::Resources::Exists(engine::Resources::Kind::Settings, "project")) {
        engine::Log::Line("settings/project.json is missing from the assets; default layers only");
        return;
    }
    if (auto settings = engine::Resources::LoadJson(engine::Resources::Kind::Settings, "project")) {
        engine::ProjectSettings::Load(*settings, "settings/project.json");
    }
}

std::uint64_t ChooseSeed(const Options& o) {
    if (o.seed) return *o.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool Finished(const Options& o, long frame) {
    if (o.frames && frame >= *o.frames) return true;
    if (o.seconds && engine::Time::GameTime() + 1e-9 >= *o.seconds) return true;
    return false;
}

}  // namespace

int RunApp(const Options& o) {
    if (!o.error.empty()) {
        std::cerr << "tidyrooms: " << o.error << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << Options::HelpText();
        return 0;
    }
    if (!o.logPath.empty() && !engine::Log::SetFile(o.logPath)) {
        std::cerr << "tidyrooms: cannot write the log to " << o.logPath << "\n";
        return 2;
    }
    engine::Resources::SetRoot(o.assetsDir.empty() ? DefaultAssetsDir() : fs::path(o.assetsDir));
    if (o.printPrefs) return PrintPrefs(o);

    OpenStore(o);
    LoadProjectSettings();
    const std::uint64_t seed = ChooseSeed(o);
    engine::Random::Gameplay().Seed(seed);
    engine::Log::Line("seed " + std::to_string(seed));

    engine::World world;
    bool headless = o.headless;
    if (!headless) {
        std::cout << "tidyrooms: the window and the game's screens are not built yet; running headless for 3 seconds\n";
        headless = true;
    }
    const std::string scene = o.scene.empty() ? "Room" : o.scene;
    if (!engine::SceneManager::LoadSceneNow(scene)) {
        std::cout << "tidyrooms: scene '" << scene << "' does not exist yet; the frame loop runs empty\n";
    }
    Options run = o;
    if (!o.headless) run.seconds = 3.0;
    long frame = 0;
    while (!Finished(run, frame) && !world.QuitRequested()) {
        world.Step(run.fixedDt);
        ++frame;
    }
    world.Quit();
    engine::PreferenceStore::Current().Flush();
    return 0;
}
