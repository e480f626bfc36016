/*
 * Checks what World::NextChangeDue tells a caller that wants to sleep: the next frame is wanted,
 * timed work is due in some real seconds, or neither, when nothing is scheduled. Sleeper offers
 * one sequence for each kind of wait, and the tests settle the world first so that a new object's
 * first frame does not hide the answer. The last test goes the other way and hands slept time to
 * World::Step, which moves the clocks.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Sleeper : public Behaviour {
public:
    Sequence Wait(float seconds) { co_await WaitSeconds(seconds); }
    Sequence WaitReal(float seconds) { co_await WaitRealSeconds(seconds); }
    // Never finishes, so a wait for a frame is pending however many frames a test runs.
    Sequence EveryFrame() {
        for (;;) co_await NextFrame();
    }
    Sequence AtEndOfFrame() {
        for (;;) co_await EndOfFrame();
    }
    // The condition never turns true, so it has to be tested again each frame, and that keeps
    // frames wanted.
    Sequence Until() {
        co_await WaitUntil([] { return false; });
    }
    // Wakes once after the drawing, changes what is seen there, then sleeps long.
    Sequence LateChangeThenSleep() {
        co_await EndOfFrame();
        object().SetLocalPosition({1, 0, 0});
        co_await WaitSeconds(60);
    }
    void Tick() {}
    static void Describe(ClassInfo<Sleeper>& info) { info.Message("Tick", &Sleeper::Tick); }
};

struct WorldNextChangeTest : ::testing::Test, WorldFixture {
    WorldNextChangeTest() { ClassRegistry::Register<Sleeper>("Sleeper"); }
    Sleeper* MakeSleeper() { return Object::Create("sleeper")->AddBehaviour<Sleeper>(); }
    // A frame after the set-up, so the objects' first frame is behind.
    NextChange Settled() {
        Frames(2);
        return world.NextChangeDue();
    }
};

TEST_F(WorldNextChangeTest, AWorldWithNothingScheduledWaitsForInput) {
    MakeSleeper();
    const NextChange next = Settled();
    EXPECT_FALSE(next.nextFrame);
    EXPECT_FALSE(next.seconds.has_value());
}

TEST_F(WorldNextChangeTest, NewObjectsAndRequestsWantTheNextFrame) {
    EXPECT_TRUE(world.NextChangeDue().nextFrame) << "before the first frame";
    Settled();
    MakeSleeper();
    EXPECT_TRUE(world.NextChangeDue().nextFrame) << "its first update is next";
    Settled();
    world.RequestNextFrame();
    EXPECT_TRUE(world.NextChangeDue().nextFrame);
    Frames(1);
    EXPECT_FALSE(world.NextChangeDue().nextFrame) << "a request lasts one frame";
}

TEST_F(WorldNextChangeTest, SequencesWaitingForAFrameOrAConditionWantEveryFrame) {
    for (int kind = 0; kind < 3; ++kind) {
        Sleeper* s = MakeSleeper();
        s->StartSequence("s", kind == 0 ? s->EveryFrame() : kind == 1 ? s->AtEndOfFrame() : s->Until());
        EXPECT_TRUE(Settled().nextFrame) << kind;
        // Without this the old sequence would still want frames and could answer for the next
        // kind.
        Destroy(&s->object());
        Settled();
    }
}

// What changes after the drawing shows only in the next frame: it is wanted even though the
// sequence that made the change then sleeps for a minute.
TEST_F(WorldNextChangeTest, AChangeAfterTheDrawingWantsTheNextFrame) {
    Sleeper* s = MakeSleeper();
    Settled();
    s->StartSequence("late", s->LateChangeThenSleep());
    // This frame runs the sequence past its end-of-frame wait: the object moves and the 60 second
    // wait begins.
    Frames(1);
    EXPECT_TRUE(world.NextChangeDue().nextFrame);
    // The moved object has now had its frame, so only the long wait is left.
    Frames(1);
    EXPECT_FALSE(world.NextChangeDue().nextFrame);
}

TEST_F(WorldNextChangeTest, TimedWorkIsDueAtItsTimeInRealSeconds) {
    Sleeper* s = MakeSleeper();
    Settled();
    // Gives -1 when nothing timed is due, a value that no wait in this test yields.
    const auto due = [&] { return world.NextChangeDue().seconds.value_or(-1); };
    s->StartSequence("wait", s->Wait(2));
    EXPECT_NEAR(due(), 2.0, 1e-6);
    s->InvokeRepeating("Tick", 0.5f, 1);
    EXPECT_NEAR(due(), 0.5, 1e-6) << "the earliest";
    // Game seconds are divided by the scale: the 0.5 s left until Tick takes 0.5 / 0.5 = 1 real
    // second.
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(due(), 1.0, 1e-6) << "half as fast";
    // Both game-time waits drop out of the answer, since at scale 0 they would never come due.
    Time::SetTimeScale(0);
    EXPECT_EQ(due(), -1) << "game time stands still";
    s->StartSequence("real", s->WaitReal(3));
    EXPECT_NEAR(due(), 3.0, 1e-6) << "real time goes on";
}

TEST_F(WorldNextChangeTest, InTheBackgroundOnlyRealTimeWaitsAreDue) {
    Sleeper* s = MakeSleeper();
    Settled();
    s->StartSequence("wait", s->Wait(1));
    world.SetAppPaused(true);
    EXPECT_FALSE(world.NextChangeDue().seconds.has_value());
    // Started while paused, and still due: the pause holds back the one-second game wait but not
    // this one.
    s->StartSequence("real", s->WaitReal(4));
    EXPECT_NEAR(world.NextChangeDue().seconds.value_or(-1), 4.0, 1e-6);
}

// Time slept with nothing due moves the clocks on in full; the frame after it is an ordinary frame.
TEST_F(WorldNextChangeTest, IdleTimePassesUnclampedBeforeAnOrdinaryFrame) {
    Sleeper* s = MakeSleeper();
    Settled();
    s->StartSequence("wait", s->Wait(5));
    const double before = Time::GameTime();
    // 4.99 s asleep plus a frame of 1/60 s makes about 5.007 s, just enough to end the 5 second
    // wait in this step. The slept part is reported by IdleTime and kept out of DeltaTime, so
    // per-frame movement does not jump.
    world.Step(1.0f / 60, 4.99);
    EXPECT_NEAR(Time::GameTime() - before, 4.99 + 1.0 / 60, 1e-6);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60);
    EXPECT_FLOAT_EQ(Time::IdleTime(), 4.99f);
    EXPECT_FALSE(s->IsSequenceRunning("wait")) << "due in the frame after the sleep";
    world.Step(1.0f / 60);
    // Idle time belongs to a single step: one without slept time sets it back to zero.
    EXPECT_EQ(Time::IdleTime(), 0.0f);
    world.SetAppPaused(true);
    const double paused = Time::GameTime();
    const double real = Time::RealTime();
    world.Step(1.0f / 60, 30);
    EXPECT_EQ(Time::GameTime(), paused) << "the background holds game time";
    EXPECT_NEAR(Time::RealTime() - real, 30 + 1.0 / 60, 1e-5);
}

}  // namespace
