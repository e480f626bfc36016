#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/HeadlessGame.h"
#include "app/bots/Touch.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/BuiltAssets.h"

// The game as the executable runs it headless (HeadlessGame: the same boot), on the built assets
// unless a test brings its own, with time stepped by hand and touches injected where they show.
class GameFixture {
public:
    explicit GameFixture(int width = 1920, int height = 1080, const std::string& assets = BuiltAssets())
        : game_(assets, width, height) {}

    static std::string BuiltAssets() { return BuiltAssetsDir().string(); }

    // Starts a scene as --scene does.
    bool Start(const std::string& scene, std::uint64_t seed = 1) { return game_.Start(scene, seed); }
    void Frames(int n, float dt = 1.0f / 60) { game_.Frames(n, dt); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::World& World() { return game_.World(); }
    engine::RenderSystem& Renderer() { return game_.Renderer(); }
    engine::RenderTarget& Target() { return game_.Target(); }

    // A finger's tap where the object shows (its centre when nothing covers it, or when nothing of
    // it shows, so a covered one gets the tap it would have): down in one frame, up in the next.
    void Tap(const std::string& path) {
        engine::Object* o = engine::World::Current().Find(path);
        ASSERT_NE(o, nullptr) << path;
        const std::optional<engine::Vec2> centre = ScreenPointOf(o);
        ASSERT_TRUE(centre) << "no main camera to see " << path;
        const engine::Vec2 at = VisiblePointOn(o).value_or(*centre);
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
        Renderer().DrawFrame();
        Renderer().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

private:
    HeadlessGame game_;
};
