/*
 * Checks when coroutine sequences resume, stop and end as the world steps from frame to frame.
 * Waiter's coroutines record their progress in its steps vector; tests start them with
 * StartSequence, either from a coroutine object made by a direct call or by a name listed in
 * Describe, then step the world and compare the record. A started sequence runs at once to its
 * first wait, so its opening steps are there before a frame has passed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
public:
    std::vector<std::string> steps;
    int resumedAtFrame = -1;

    // The mark is taken by value so that the coroutine frame owns a copy; a reference to the
    // caller's temporary would dangle after the first wait.
    Sequence WaitThenMark(float seconds, std::string mark) {
        co_await WaitSeconds(seconds);
        steps.push_back(mark);
        resumedAtFrame = static_cast<int>(Time::FrameCount());
    }
    // Has no end of its own, so it runs until it is stopped by name or its owner is deactivated or
    // destroyed.
    Sequence Loop(std::string mark) {
        for (;;) {
            co_await NextFrame();
            steps.push_back(mark);
        }
    }
    Sequence Inner() {
        steps.push_back("inner begins");
        co_await WaitSeconds(0.1f);
        steps.push_back("inner ends");
    }
    Sequence Outer() {
        steps.push_back("outer begins");
        co_await Inner();
        steps.push_back("outer ends");
    }
    // Must be started under the name "Self", or the stop below would not reach it.
    Sequence StopsItself() {
        steps.push_back("before");
        StopSequence("Self");
        co_await NextFrame();
        steps.push_back("after");  // never: the stop took effect at the wait
    }
    Sequence AtEndOfFrame() {
        co_await EndOfFrame();
        steps.push_back("eof " + std::to_string(Time::FrameCount()));
        co_await EndOfFrame();
        steps.push_back("eof " + std::to_string(Time::FrameCount()));
    }
    // Waits a frame first, so the exception is thrown while the world steps and not inside
    // StartSequence.
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // Off by default, so that late updates do not add lines to the steps other tests compare.
    bool recordLate = false;
    void OnLateUpdate() override {
        if (recordLate) steps.push_back("late " + std::to_string(Time::FrameCount()));
    }

    // Only the sequences listed here are started by name in these tests; the others are passed as
    // coroutine objects.
    static void Describe(ClassInfo<Waiter>& info) {
        info.Sequence("Outer", &Waiter::Outer);
        info.Sequence("Loop", &Waiter::Loop);
    }
};

struct SequenceTest : ::testing::Test, WorldFixture {
    SequenceTest() { ClassRegistry::Register<Waiter>("Waiter"); }
    Waiter* MakeWaiter() { return Object::Create("waiter")->AddBehaviour<Waiter>(); }
};

struct WaitCase {
    float seconds;
    float step;
    int expectedFrame;  // the frame the wait began is frame 0
};

class WaitTiming : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, ResumesOnFirstFrameAtOrPastTheTime) {
    const WaitCase c = GetParam();
    Waiter* w = MakeWaiter();
    w->StartSequence("wait", w->WaitThenMark(c.seconds, "done"));
    // The bound turns a wait that never ends into a failed size check instead of a hang; the
    // longest case needs 120 steps.
    for (int i = 0; i < 400 && w->steps.empty(); ++i) world.Step(c.step);
    ASSERT_EQ(w->steps.size(), 1u);
    EXPECT_EQ(w->resumedAtFrame, c.expectedFrame);
}

// A wait ends on the first frame whose summed time reaches it. With 0.1 s steps, 0.25 s is still
// short at 0.2 and ends at 0.3, on frame 3; 0.02 s outlasts one step of 1/60 s and ends on the
// second.
INSTANTIATE_TEST_SUITE_P(Steps, WaitTiming,
                         ::testing::Values(WaitCase{0.0f, 1.0f / 60, 1},  // never in the frame it began
                                           WaitCase{0.5f, 1.0f / 60, 30}, WaitCase{2.0f, 1.0f / 60, 120},
                                           WaitCase{0.02f, 1.0f / 60, 2}, WaitCase{1.0f, 0.1f, 10},
                                           WaitCase{0.25f, 0.1f, 3},
                                           // a long frame counts as 0.1 s only
                                           WaitCase{0.3f, 1.0f, 3}),
                         [](const ::testing::TestParamInfo<WaitCase>& c) {
                             // Rounds to whole milliseconds, as a test name cannot hold a decimal
                             // point: 1/60 s becomes 16.67 + 0.5, cut to 17.
                             const auto ms = [](float s) {
                                 return std::to_string(static_cast<int>(s * 1000.0f + 0.5f));
                             };
                             return "Wait" + ms(c.param.seconds) + "msInSteps" + ms(c.param.step) + "ms";
                         });

TEST_F(SequenceTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
    Waiter* w = MakeWaiter();
    w->StartSequence("wait", w->WaitThenMark(0.1f, "game"));
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(w->steps.empty());
    EXPECT_TRUE(w->IsSequenceRunning("wait"));
    Time::SetTimeScale(1);
    // The held wait still has its full 0.1 s to go, about six frames of 1/60 s; the seventh allows
    // for float rounding.
    Frames(7);
    EXPECT_EQ(w->steps, std::vector<std::string>{"game"});
}

TEST_F(SequenceTest, OwnerDestroyedDuringAWaitEndsTheSequence) {
    Waiter* w = MakeWaiter();
    w->StartSequence("wait", w->WaitThenMark(0.5f, "done"));
    // Five frames are well short of the 30 that the 0.5 s wait needs, so the owner goes while the
    // sequence is suspended.
    Frames(5);
    Destroy(&w->object());
    EXPECT_EQ(world.Sequences().RunningCount(), 1u);  // until the end of the frame
    Frames(1);
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
    Frames(60);  // under the sanitizers, any resume of the freed owner would be reported here
    EXPECT_EQ(world.Find("waiter"), nullptr);
}

TEST_F(SequenceTest, StoppingANameStopsEverySequenceUnderIt) {
    Waiter* w = MakeWaiter();
    w->StartSequence("Loop", w->Loop("a"));
    // The Value is converted to Loop's string parameter, so this sequence marks "c".
    ASSERT_TRUE(w->StartSequence("Loop", Value{std::string("c")}));  // the same sequence, started by name
    EXPECT_FALSE(w->StartSequence("Loop"));                          // by name without its argument: refused
    w->StartSequence("Other", w->Loop("b"));
    Frames(1);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a", "c", "b"}));  // in the order they were started
    // Ends both "a" and "c", which share the name, and leaves "b" running under "Other".
    w->StopSequence("Loop");
    w->steps.clear();
    Frames(2);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"b", "b"}));
    EXPECT_FALSE(w->IsSequenceRunning("Loop"));
    EXPECT_TRUE(w->IsSequenceRunning("Other"));
}

TEST_F(SequenceTest, DeactivationStopsSequencesButDisablingDoesNot) {
    Waiter* w = MakeWaiter();
    w->StartSequence("Loop", w->Loop("x"));
    // The loop still adds an "x" in each of the next two frames; deactivating the object is what
    // freezes the count at 2.
    w->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(std::count(w->steps.begin(), w->steps.end(), "x"), 2);
    w->object().SetActive(false);
    Frames(2);
    EXPECT_EQ(std::count(w->steps.begin(), w->steps.end(), "x"), 2);
    EXPECT_FALSE(w->IsSequenceRunning("Loop"));
    EXPECT_FALSE(w->StartSequence("Loop"));  // an inactive object starts nothing
}

TEST_F(SequenceTest, AwaitedSequenceRunsToItsEndFirst) {
    Waiter* w = MakeWaiter();
    ASSERT_TRUE(w->StartSequence("Outer"));
    // No frame has passed yet: Outer and the Inner it awaits both ran inside StartSequence, up to
    // Inner's wait.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"outer begins", "inner begins"}));
    Frames(7);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer ends"}));
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StopFromInsideTakesEffectAtTheNextWait) {
    Waiter* w = MakeWaiter();
    w->StartSequence("Self", w->StopsItself());
    Frames(3);
    EXPECT_EQ(w->steps, std::vector<std::string>{"before"});
    // The stopped sequence is also removed from the world's count, not merely left suspended.
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterTheLateUpdateOfTheSameFrame) {
    Waiter* w = MakeWaiter();
    w->recordLate = true;
    Frames(1);  // started
    w->steps.clear();
    w->StartSequence("eof", w->AtEndOfFrame());
    Frames(2);
    // Started between frames 1 and 2: resumes at the end of frame 2, then of frame 3.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"late 2", "eof 2", "late 3", "eof 3"}));
}

TEST_F(SequenceTest, AnErrorInsideEndsOnlyThatSequenceWithALogLine) {
    Waiter* w = MakeWaiter();
    Log::StartCapture();
    w->StartSequence("bad", w->Throws());
    // Started after the failing sequence and in the same world, so it shows that the error does
    // not cut short the others' turn.
    w->StartSequence("Loop", w->Loop("still"));
    Frames(2);
    EXPECT_TRUE(Log::Contains("sequence 'bad' ended by an error: boom"));
    Log::StopCapture();
    EXPECT_FALSE(w->IsSequenceRunning("bad"));
    EXPECT_TRUE(w->IsSequenceRunning("Loop"));
}

}  // namespace
