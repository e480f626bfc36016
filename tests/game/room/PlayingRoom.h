#pragma once
// The "Room" scene as the level loop's tests play it: room 1 on a fresh store with the tutorial done
// (unless a test asks for it), time stepped by hand, popups looked up under Canvas/PopUps, taps at
// the screen point of a scene object, and screenshots when TIDY_SHOTS names a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/room/GameTimer.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"

// The built assets plus a room 8 that is room 1 under another number, so the last room's end can be
// played without room 8's own content.
class LastRoomAssets {
public:
    LastRoomAssets() {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("tidy-room8-" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path built = fs::absolute(GameFixture::BuiltAssets());
        fs::create_directories(root / "rooms");
        fs::create_directories(root / "art" / "Items");
        for (const auto& entry : fs::directory_iterator(built)) {
            const fs::path name = entry.path().filename();
            if (name != "rooms" && name != "art") fs::create_directory_symlink(entry.path(), root / name);
        }
        for (const auto& entry : fs::directory_iterator(built / "art")) {
            if (entry.path().filename() != "Items" && entry.path().filename() != "BGCompressed")
                fs::create_directory_symlink(entry.path(), root / "art" / entry.path().filename());
        }
        fs::create_directory_symlink(built / "art" / "Items" / "Room1", root / "art" / "Items" / "Room8");
        fs::create_directories(root / "art" / "BGCompressed");
        for (const char* room : {"Room1", "Room8"}) {
            fs::create_symlink(built / "art" / "BGCompressed" / "Room1.png", root / "art" / "BGCompressed" / (std::string(room) + ".png"));
            fs::copy_file(built / "rooms" / "Room1.csv", root / "rooms" / (std::string(room) + ".csv"));
        }
        // The map says which room it is, and the room check holds it to that.
        std::ifstream in(built / "rooms" / "Room1.tmj");
        nlohmann::json map = nlohmann::json::parse(in);
        std::ofstream(root / "rooms" / "Room1.tmj") << map.dump();
        for (auto& property : map["properties"]) {
            if (property["name"] == "room") property["value"] = 8;
            if (property["name"] == "background") property["value"] = "BGCompressed/Room8";
        }
        std::ofstream(root / "rooms" / "Room8.tmj") << map.dump();
    }
    ~LastRoomAssets() { std::filesystem::remove_all(root); }
    LastRoomAssets(const LastRoomAssets&) = delete;
    LastRoomAssets& operator=(const LastRoomAssets&) = delete;

    std::filesystem::path root;
};

class PlayingRoom {
public:
    explicit PlayingRoom(int room = 1, bool tutorialDone = true, std::string assets = GameFixture::BuiltAssets())
        : game(1920, 1080, std::move(assets)) {
        if (tutorialDone) engine::PreferenceStore::Current().SetInt("TUTORIAL", 1);
        RoomScene::selectedRoom = room;
        started = game.Start("Room");
        game.Frames(1);  // the set-up runs before the first frame
    }

    // Steps until the start pause is over (two seconds after the load).
    void Play() {
        for (int i = 0; i < 240 && RoomScene::bPause; ++i) game.Frames(1);
    }
    void Seconds(float s) { game.Seconds(s); }
    void Frames(int n) { game.Frames(n); }

    static engine::Object* Find(const std::string& path) { return engine::World::Current().Find(path); }
    static engine::Object& Camera() { return *Find("Main Camera"); }
    static RoomScene& Room() { return *Camera().Get<RoomScene>(); }
    static GameTimer& Timer() { return *Camera().Get<GameTimer>(); }
    static engine::Group& Blocker() { return *Find("Canvas/BlockAll")->Get<engine::Group>(); }
    // A popup whether open or not.
    static engine::Object* PopUp(const std::string& name) { return Find("Canvas")->FindChild("PopUps/" + name); }
    static bool IsOpen(const std::string& name) {
        engine::Object* p = PopUp(name);
        return p && p->ActiveSelf();
    }
    static std::string TimeText() { return Find("Canvas/TimeDisplay/txtTimeLeft")->Get<engine::Text>()->GetText(); }
    static bool TimeBlinks() {
        return Find("Canvas/TimeDisplay/txtTimeLeft")->Get<engine::Animator>()->GetBool("bTimerBlink");
    }
    static bool CountdownSounds() {
        SoundManager* sound = SoundManager::Instance();
        return sound && sound->timeCountdown && sound->timeCountdown->IsPlaying();
    }
    static bool ClickSounds() {
        SoundManager* sound = SoundManager::Instance();
        return sound && sound->buttonClick && sound->buttonClick->IsPlaying();
    }

    static void ReportTask(engine::Vec3 at = {0, 0, 0}) { Camera().SendMessage("TaskCompleted", at); }

    // A finger's tap on an object's centre: down in one frame, up in the next.
    void Tap(const std::string& path) {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::Vec2 at = engine::Camera::Main()->WorldToScreen(o->Position());
        engine::Input::InjectPointerDown(at);
        game.Frames(1);
        engine::Input::InjectPointerUp(at);
        game.Frames(1);
    }
    void Back() {
        engine::Input::InjectBack();
        game.Frames(1);
    }

    // Waits out a popup's opening (about a third of a second) so its buttons take touches.
    void SettlePopUp() { game.Seconds(0.5f); }

    void Shot(const std::string& name) {
        const char* dir = std::getenv("TIDY_SHOTS");
        if (!dir) return;
        game.renderer->DrawFrame();
        game.renderer->SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    GameFixture game;
    bool started = false;
};
