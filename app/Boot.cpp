#include "app/Boot.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/adsdk/AdNetwork.h"
#include "engine/adsdk/AdSystem.h"
#include "engine/adsdk/LocalAdNetwork.h"
#include "engine/adsdk/RegisterAdClasses.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnimClasses.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/RegisterFxClasses.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/RegisterSoundClasses.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextSystem.h"
#include "engine/ui/UiClasses.h"
#include "game/GameClasses.h"
#include "game/state/Language.h"

void RegisterEverything() {
    engine::RegisterRenderClasses();
    engine::RegisterPhysicsClasses();
    engine::RegisterUiClasses();
    engine::RegisterAnimClasses();
    engine::RegisterFxClasses();
    engine::RegisterSoundClasses();
    engine::RegisterAdClasses();
    RegisterGameClasses();
}

void ResetEngineStatics() {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::ProjectSettings::Reset();
    engine::SceneManager::Reset();
    engine::AdNetwork::Reset();
    engine::Strings::Reset();
}

void BootGame() {
    ResetForNewRun();
    LoadProjectSettings();
    RegisterEverything();
    // English until the run says otherwise (Language::Start), so tests and checks read the same texts
    // on every machine.
    Language::Show(kLanguages[0].code);
}

void ResetForNewRun() {
    ResetEngineStatics();
    ResetGameStatics();
}

void ChooseAdNetwork(const AdsChoice& choice, bool headless) {
    engine::LocalAdNetwork::Settings settings = engine::LocalAdNetwork::Settings::FromAssets();
    // Nobody taps a headless run's close button: its ads end by themselves.
    settings.closeAtEnd = headless;
    switch (choice.mode) {
        case AdsChoice::Mode::Settings:
            break;
        case AdsChoice::Mode::Off:
            settings.mode = engine::LocalAdNetwork::Mode::Off;
            break;
        case AdsChoice::Mode::Test:
            settings.testUnitsOnly = true;
            break;
        case AdsChoice::Mode::Fill:
            settings.fillRate = choice.fillRate;
            break;
        case AdsChoice::Mode::Fail:
            settings.mode = engine::LocalAdNetwork::Mode::Fail;
            break;
    }
    engine::AdNetwork::Use(std::make_unique<engine::LocalAdNetwork>(settings));
}

engine::RenderSystem& InstallSystems(engine::World& world) {
    // A card on screen takes the frame's touches before the event system routes what is left.
    world.Add<engine::AdSystem>();
    world.Add<engine::EventSystem>();
    world.Add<engine::AnimationSystem>();
    // Before the renderer: the last screen's texts have let go of their textures when it releases
    // the last screen's sprites and starts the new screen afresh.
    world.Add<engine::TextSystem>();
    return world.Add<engine::RenderSystem>();
}

void LoadProjectSettings() {
    if (!engine::Resources::Exists(engine::Resources::Kind::Settings, "project")) {
        engine::Log::Warning("settings/project.json is missing from the assets; default layers only");
        return;
    }
    if (auto settings = engine::Resources::LoadJson(engine::Resources::Kind::Settings, "project")) {
        engine::ProjectSettings::Load(*settings, "settings/project.json");
    }
}

std::filesystem::path DefaultAssetsDir() {
#ifdef __EMSCRIPTEN__
    // The browser build packs its assets at /assets (web/CMakeLists.txt); under node the working
    // folder is the host's, so a relative path would miss them.
    return "/assets";
#else
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    // In the build tree the assets sit beside bin/; an installed (or unpacked) game keeps them in
    // share/tidyrooms beside games/ or bin/.
    const std::filesystem::path prefix = exe.parent_path().parent_path();
    const std::filesystem::path built = prefix / "assets";
    if (std::filesystem::exists(built, ec)) return built;
    const std::filesystem::path installed = prefix / "share" / "tidyrooms";
    if (std::filesystem::exists(installed, ec)) return installed;
    return built;
#endif
}
