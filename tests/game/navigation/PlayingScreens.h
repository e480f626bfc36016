#pragma once
// The screens around the room as the navigation tests play them: the built assets (or the copies
// of room 1 that LastRoomAssets makes, so more rooms have content), a fresh store, taps at the
// screen point of a scene object, and screenshots when TIDY_SHOTS names a folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "tests/game/room/PlayingRoom.h"
#include "tests/support/GameFixture.h"

class PlayingScreens {
public:
    explicit PlayingScreens(std::string assets = GameFixture::BuiltAssets(), int width = 1920, int height = 1080)
        : game(width, height, std::move(assets)) {}

    // Starts a screen as --scene does and runs its first frame.
    bool Start(const std::string& scene) {
        const bool ok = game.Start(scene);
        game.Frames(1);
        return ok;
    }
    // Starts the game as a bare run does: the intro, with nothing made beforehand.
    bool StartAtTheIntro() { return Start("Intro"); }
    void Seconds(float s) { game.Seconds(s); }
    void Frames(int n) { game.Frames(n); }
    // Runs until the named scene is loaded, for at most the given seconds; false when it never came.
    bool RunUntil(const std::string& scene, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && Scene() != scene; ++i) game.Frames(1);
        return Scene() == scene;
    }

    static const std::string& Scene() { return engine::SceneManager::ActiveSceneName(); }
    static engine::Object* Find(const std::string& path) { return engine::World::Current().Find(path); }
    static engine::Object* PopUp(const std::string& name) { return Find("Canvas")->FindChild("PopUps/" + name); }
    static bool IsOpen(const std::string& name) {
        engine::Object* p = PopUp(name);
        return p && p->ActiveSelf();
    }
    static engine::Group& Blocker() { return *Find("Canvas/BlockAll")->Get<engine::Group>(); }
    static engine::Button& ButtonAt(const std::string& path) { return *Find(path)->Get<engine::Button>(); }

    void Tap(const std::string& path) { game.Tap(path); }
    void Back() { game.Back(); }
    void SettlePopUp() { game.SettlePopUp(); }
    void Shot(const std::string& name) { game.Shot(name); }

    GameFixture game;
};
