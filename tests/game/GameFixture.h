#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Boot.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/Mixer.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameClasses.h"

// The game as the executable runs it headless: the built assets, every class registered, a fresh
// in-memory store, a world with the frame systems, a software screen, the start-up objects.
class GameFixture {
public:
    explicit GameFixture(int width = 1920, int height = 1080, std::string assets = BuiltAssets()) {
        ResetForNewRun();
        engine::Resources::SetRoot(assets);
        engine::PreferenceStore::OpenInMemory();
        LoadProjectSettings();
        RegisterEverything();
        target = engine::RenderTarget::CreateHeadless(width, height);
        engine::Mixer::Open(true);
        world = std::make_unique<engine::World>();
        renderer = &InstallSystems(*world);
        renderer->SetTarget(target.get());
        renderer->SetDrawEveryFrame(false);
    }
    ~GameFixture() {
        world.reset();
        engine::Mixer::Close();
    }

    static std::string BuiltAssets() {
        const char* assets = std::getenv("TIDY_ASSETS");
        return assets ? assets : "build/dev/assets";
    }

    // Starts a scene as --scene does: the start-up objects first, then the scene itself.
    bool Start(const std::string& scene, std::uint64_t seed = 1) {
        engine::Random::Gameplay().Seed(seed);
        CreateStartupObjects();
        return engine::SceneManager::LoadSceneNow(scene);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A finger's tap on an object's centre: down in one frame, up in the next.
    void Tap(const std::string& path) {
        engine::Object* o = engine::World::Current().Find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::Vec2 at = engine::Camera::Main()->WorldToScreen(o->Position());
        engine::Input::InjectPointerDown(at);
        Frames(1);
        engine::Input::InjectPointerUp(at);
        Frames(1);
    }
    // The device's back key, seen in the next frame.
    void Back() {
        engine::Input::InjectBack();
        Frames(1);
    }
    // Waits out a popup's opening (about a third of a second) so its buttons take touches.
    void SettlePopUp() { Seconds(0.5f); }
    // Writes what the screen shows to TIDY_SHOTS/name.png when TIDY_SHOTS names a folder.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("TIDY_SHOTS");
        if (!dir) return;
        renderer->DrawFrame();
        renderer->SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    std::unique_ptr<engine::RenderTarget> target;
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* renderer = nullptr;  // the world's
};
