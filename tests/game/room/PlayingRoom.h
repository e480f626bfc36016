#pragma once
// The "Room" scene as the level loop's tests play it: room 1 on a fresh store with the tutorial done
// (unless a test asks for it), time stepped by hand, popups looked up under Canvas/PopUps, taps at
// the screen point of a scene object, and screenshots when TIDY_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundManager.h"
#include "game/room/GameTimer.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "tests/support/BorrowedAssets.h"
#include "tests/support/GameFixture.h"

// The built assets plus other rooms that are room 1 under another number (room 8 unless told
// otherwise), so the end of the last room or the way into a next room can be played without their
// own content; and, when asked, without one of the scenes, so a refused scene load can be played.
class LastRoomAssets : public BorrowedAssets {
public:
    explicit LastRoomAssets(std::vector<int> copies = {8}, const std::string& withoutScene = "")
        : BorrowedAssets("room8") {
        namespace fs = std::filesystem;
        const fs::path& root = Root();
        LinkAllBut("", {"rooms", "art", "scenes"});
        LinkAllBut("scenes", {withoutScene});
        LinkAllBut("art", {"Items", "BGCompressed"});
        copies.push_back(1);
        fs::create_directories(root / "rooms");
        fs::create_directories(root / "art" / "Items");
        fs::create_directories(root / "art" / "BGCompressed");
        std::ifstream in(Built() / "rooms" / "Room1.tmj");
        nlohmann::json map = nlohmann::json::parse(in);
        for (int n : copies) {
            const std::string room = "Room" + std::to_string(n);
            fs::create_directory_symlink(Built() / "art" / "Items" / "Room1", root / "art" / "Items" / room);
            fs::create_symlink(Built() / "art" / "BGCompressed" / "Room1.png",
                               root / "art" / "BGCompressed" / (room + ".png"));
            fs::copy_file(Built() / "rooms" / "Room1.csv", root / "rooms" / (room + ".csv"),
                          fs::copy_options::overwrite_existing);
            // The map says which room it is, and the room check holds it to that.
            for (auto& property : map["properties"]) {
                if (property["name"] == "room") property["value"] = n;
                if (property["name"] == "background") property["value"] = "BGCompressed/" + room;
            }
            Write("rooms/" + room + ".tmj", map.dump());
        }
    }
};

class PlayingRoom {
public:
    // beforeStart runs once everything is registered and before the start-up objects exist (the
    // place to choose an ad network).
    explicit PlayingRoom(int room = 1, bool tutorialDone = true, std::string assets = GameFixture::BuiltAssets(),
                         const std::function<void()>& beforeStart = {})
        : game(1920, 1080, std::move(assets)) {
        if (beforeStart) beforeStart();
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
    static bool TimeWarns() {
        return Find("Canvas/TimeDisplay/txtTimeLeft")->Get<engine::Animator>()->GetBool("bTimerWarn");
    }
    static engine::Color TimeColour() {
        return Find("Canvas/TimeDisplay/txtTimeLeft")->Get<engine::Text>()->GetColor();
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

    // Tests of the room's own side of the ads watch the requests it raises and call its video
    // entry points by hand; without the controller nothing serves the requests meanwhile.
    static void WithoutAdController() {
        if (AdController* ads = engine::World::Current().FindBehaviour<AdController>()) engine::Destroy(&ads->object());
    }

    void Tap(const std::string& path) { game.Tap(path); }
    void Back() { game.Back(); }
    void SettlePopUp() { game.SettlePopUp(); }
    void Shot(const std::string& name) { game.Shot(name); }

    GameFixture game;
    bool started = false;
};
