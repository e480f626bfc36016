#include <gtest/gtest.h>

#include <vector>

#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::Screen;

// What a frame gives the game before its step: the queued input, the screen, the pause, the time.
struct FrameInput {
    std::vector<InputEvent> pending;
    int width = 0, height = 0;
    bool paused = false;
    float dt = 0;
    double idle = 0;
    bool operator==(const FrameInput& o) const {
        if (pending.size() != o.pending.size()) return false;
        for (size_t i = 0; i < pending.size(); ++i) {
            const InputEvent &a = pending[i], &b = o.pending[i];
            if (a.kind != b.kind || a.position != b.position || a.pointerId != b.pointerId) return false;
        }
        return width == o.width && height == o.height && paused == o.paused && dt == o.dt && idle == o.idle;
    }
};

FrameInput Seen(const engine::World& world, float dt, double idle) {
    return {Input::Pending(), Screen::Width(), Screen::Height(), world.AppPaused(), dt, idle};
}

class ReplayRecording : public ::testing::Test {
protected:
    void TearDown() override {
        Input::Reset();
        Screen::Reset();
    }
    engine::World world;
};

// A window's frames: touches from two fingers, the back key, the app sent away and back, the
// screen turned, a frame time of its own each frame and a sleep on a still screen. Played back,
// every frame gives the game what the recorded one gave it, and the recording holds only the changes.
TEST_F(ReplayRecording, PlaysBackWhatEachFrameGaveTheGame) {
    Screen::SetSize(1280, 720);
    ReplayRecorder recorder(Replay{}, 1.0f / 60);
    std::vector<FrameInput> recorded;
    const float dts[] = {1.0f / 60, 0.017f, 0.017f, 0, 0.25f, 0.016f};
    const double idles[] = {0, 0, 0, 0, 2.75, 0};
    for (int frame = 0; frame < 6; ++frame) {
        if (frame == 0) Input::InjectPointerDown({10.5f, 20.25f});
        if (frame == 1) {
            Input::Inject({InputEvent::Kind::PointerMove, {11, 21}, 0});
            Input::Inject({InputEvent::Kind::PointerDown, {300, 400}, 3});
            Input::InjectPointerUp({12, 22});
        }
        if (frame == 2) world.SetAppPaused(true);
        if (frame == 3) {
            world.SetAppPaused(false);
            Input::InjectBack();
            Screen::SetSize(720, 1280);
        }
        recorded.push_back(Seen(world, dts[frame], idles[frame]));
        recorder.BeforeStep(frame, dts[frame], idles[frame], world);
        world.Step(dts[frame], idles[frame]);
    }
    const Replay replay = recorder.Finish(6, {"a line"}, "after 6 frames", "a state");
    EXPECT_EQ(replay.frames, 6);
    EXPECT_EQ(replay.results, std::vector<std::string>{"a line"});
    EXPECT_EQ(replay.stopped, "after 6 frames");
    // 4 touches, back, pause, resume, one screen, the time at frames 1, 3, 4 and 5, one sleep.
    EXPECT_EQ(replay.events.size(), 4u + 1 + 2 + 1 + 4 + 1);

    Input::Reset();
    Screen::SetSize(1280, 720);
    engine::World replayed;
    ReplayPlayer player(replay, 1.0f / 60);
    for (long frame = 0; !player.Ended(frame); ++frame) {
        float dt = 99;
        double idle = 99;
        player.BeforeStep(frame, replayed, dt, idle);
        EXPECT_EQ(Seen(replayed, dt, idle), recorded[static_cast<size_t>(frame)]) << "frame " << frame;
        replayed.Step(dt, idle);
    }
}

// The store a run starts on, ints as ints and texts as texts, is the one a replay starts on.
TEST_F(ReplayRecording, ThePlayerStartsOnTheRecordedStore) {
    engine::PreferenceStore::OpenInMemory();
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    store.SetInt("LastLevel", 4);
    store.SetString("VremeQuit", "2027-01-01T10:00:00");
    store.SetString("Odd key", "two\nlines");
    Replay replay;
    replay.version = "1";
    replay.store = ReplayRecorder::StoreContents();
    ASSERT_EQ(replay.store.size(), 3u);
    const ReplayRead read = Replay::Parse(replay.ToText());
    ASSERT_TRUE(read.replay) << read.error;

    engine::PreferenceStore::OpenInMemory();
    engine::PreferenceStore::Current().SetInt("Stale", 1);
    ReplayPlayer(*read.replay, 1.0f / 60).OpenStore();
    engine::PreferenceStore& played = engine::PreferenceStore::Current();
    EXPECT_FALSE(played.HasKey("Stale"));
    EXPECT_EQ(played.GetInt("LastLevel"), 4);
    EXPECT_EQ(played.KindOf("LastLevel"), engine::PreferenceStore::ValueKind::Integer);
    EXPECT_EQ(played.GetString("VremeQuit"), "2027-01-01T10:00:00");
    EXPECT_EQ(played.GetString("Odd key"), "two\nlines");
    engine::PreferenceStore::OpenInMemory();
}

// A run that ends otherwise than recorded says where first: the frame count, a line, the state.
TEST(ReplayCheck, NamesTheFirstDifference) {
    Replay replay;
    replay.frames = 100;
    replay.results = {"room 1: won 24/24 tasks in 70.0 s of 285 s"};
    replay.state = "scene Room";
    const ReplayPlayer player(replay, 1.0f / 60);
    EXPECT_EQ(player.Difference(100, replay.results, "scene Room"), "");
    EXPECT_NE(player.Difference(99, replay.results, "scene Room").find("after 99 frames"), std::string::npos);
    EXPECT_NE(player.Difference(100, {"room 1: lost 3/24 tasks in 70.0 s of 285 s"}, "scene Room").find("lost 3/24"),
              std::string::npos);
    EXPECT_NE(player.Difference(100, {}, "scene Room").find("(no line)"), std::string::npos);
    EXPECT_NE(player.Difference(100, replay.results, "scene Map").find("scene Map"), std::string::npos);
}

}  // namespace
