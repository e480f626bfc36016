#pragma once
// Playing a room through injected touches only: a probe on the main camera object that records every
// task report, gestures at screen points computed from the scene, and an asset root whose room 1 table
// is a test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundManager.h"
#include "game/room/Item.h"
#include "game/room/RoomScene.h"
#include "tests/support/BorrowedAssets.h"
#include "tests/support/GameFixture.h"

// Receives "TaskCompleted" beside the room controller and remembers each report.
class TaskProbe : public engine::Behaviour {
public:
    struct Report {
        engine::Vec3 position;
        bool paused = false;  // RoomScene::bPause when the report came
    };
    std::vector<Report> reports;

    void TaskCompleted(engine::Vec3 position) { reports.push_back({position, RoomScene::bPause}); }
    // Reports within 0.05 world units of a place.
    int CountAt(engine::Vec3 place) const {
        int n = 0;
        for (const Report& r : reports) n += engine::Vec2::Distance(r.position.XY(), place.XY()) < 0.05f;
        return n;
    }
    static void Describe(engine::ClassInfo<TaskProbe>& info) {
        info.Message("TaskCompleted", &TaskProbe::TaskCompleted);
    }
};

// The built assets, with room 1's table replaced by the given rows (under the built table's header)
// and no other room.
class TableAssets : public BorrowedAssets {
public:
    explicit TableAssets(const std::string& rows) : BorrowedAssets("items") {
        LinkAllBut("", {"rooms"});
        std::ifstream map(Built() / "rooms" / "Room1.tmj");
        const std::string mapText((std::istreambuf_iterator<char>(map)), std::istreambuf_iterator<char>());
        Write("rooms/Room1.tmj", mapText);
        WriteTable(1, rows);
    }
};

// A room (room 1 unless told; the rows replace room 1's table) loaded as the player meets it
// (tutorial done), played once the start pause is over.
class RoomSession {
public:
    explicit RoomSession(const std::string& tableRows = "") : RoomSession(tableRows, 1) {}
    explicit RoomSession(int room) : RoomSession("", room) {}
    RoomSession(const std::string& tableRows, int room, int width = 1920, int height = 1080)
        : assets_(tableRows.empty() ? nullptr : std::make_unique<TableAssets>(tableRows)),
          game(width, height, assets_ ? assets_->Root().string() : GameFixture::BuiltAssets()) {
        engine::ClassRegistry::Register<TaskProbe>("TaskProbe");
        engine::PreferenceStore::Current().SetInt("TUTORIAL", 1);
        RoomScene::selectedRoom = room;
        started = game.Start("Room");
        for (int i = 0; i < 180 && RoomScene::bPause; ++i) Step();
        if (engine::Object* camera = Find("Main Camera")) probe = camera->AddBehaviour<TaskProbe>();
    }
    bool Ready() const { return started && probe && !RoomScene::bPause; }

    static engine::Object* Find(const std::string& path) { return engine::World::Current().Find(path); }
    // The touchable item of that name in the room (not its hint image, not a placed one).
    static engine::Object* ItemObject(const std::string& name, int nth = 0) {
        engine::Object* found = nullptr;
        engine::World::Current().VisitActive([&](engine::Object& o) {
            const engine::Collider2D* c = o.Get<engine::Collider2D>();
            if (o.Name() == name && o.Get<Item>() && c && c->Enabled() && nth-- == 0) found = &o;
            return found == nullptr;
        });
        return found;
    }
    static Item& ItemOf(engine::Object* o) { return *o->Get<Item>(); }
    static engine::Vec3 AnchorPosition(const std::string& anchor) {
        return Find("ImageBG/Room" + std::to_string(RoomScene::selectedRoom) + "/" + anchor)->Position();
    }

    static engine::Vec2 ScreenOf(engine::Vec3 world) { return engine::Camera::Main()->WorldToScreen(world); }
    static engine::Vec2 ScreenOf(const engine::Object* o) { return ScreenOf(o->Position()); }

    // A point where a touch lands on o itself and not on something drawn over it, as the bot finds
    // one; its centre when it shows nowhere (so a covered thing gets the touch it would have).
    static engine::Vec2 TouchPoint(const engine::Object* o) { return VisiblePointOn(o).value_or(ScreenOf(o)); }

    // One frame, noting the sounds that play in it.
    void Step() {
        game.Frames(1);
        SoundManager* m = SoundManager::Instance();
        errorPlayed_ = errorPlayed_ || m->error->IsPlaying();
        clickPlayed_ = clickPlayed_ || m->toolClick->IsPlaying();
    }
    void Press(engine::Vec2 at) {
        engine::Input::InjectPointerDown(at);
        Step();
    }
    void MoveTo(engine::Vec2 at) {
        engine::Input::InjectPointerMove(at);
        Step();
    }
    void Release(engine::Vec2 at) {
        engine::Input::InjectPointerUp(at);
        Step();
    }
    void Tap(const engine::Object* o) {
        const engine::Vec2 at = TouchPoint(o);
        Press(at);
        Release(at);
    }
    // Presses at from, moves past the drag threshold, then carries the touch on by (to - from) over
    // several frames, still held. What the finger holds keeps its offset to it, so a thing pressed at
    // from ends at to. Returns where the finger is.
    engine::Vec2 Hold(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        const engine::Vec2 nudge{24, 0};
        Press(from);
        for (int k = 0; k <= steps; ++k)
            MoveTo(from + nudge + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
        return to + nudge;
    }
    void Drag(engine::Vec2 from, engine::Vec2 to) { Release(Hold(from, to)); }
    // Takes thing where a finger can touch it and carries it so that its centre ends on worldTarget.
    engine::Vec2 HoldOn(const engine::Object* thing, engine::Vec3 worldTarget) {
        const engine::Vec2 at = TouchPoint(thing);
        return Hold(at, ScreenOf(worldTarget) + (at - ScreenOf(thing)));
    }
    void Drag(const engine::Object* thing, engine::Vec3 worldTarget) { Release(HoldOn(thing, worldTarget)); }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Step();
    }
    // Steps frames until done holds, for at most maxSeconds; whether it came.
    bool Until(const std::function<bool()>& done, float maxSeconds = 3.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) Step();
        return done();
    }

    // The error and click sounds silenced and forgotten, so that a test sees what its next gesture plays.
    void QuietSounds() {
        SoundManager* m = SoundManager::Instance();
        for (auto* s : {m->error.Get(), m->toolClick.Get()}) s->Stop();
        errorPlayed_ = clickPlayed_ = false;
    }
    bool ErrorPlayed() const { return errorPlayed_; }
    bool ClickPlayed() const { return clickPlayed_; }

private:
    std::unique_ptr<TableAssets> assets_;
    bool errorPlayed_ = false;
    bool clickPlayed_ = false;

public:
    GameFixture game;
    bool started = false;
    TaskProbe* probe = nullptr;
};
