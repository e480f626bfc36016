/*
 * Checks how FramePacer turns the last frame's outcome into a wait, and how much of that wait
 * counts as idle. Plan takes a Frame and the present time and returns a Wait, with an optional end
 * and a flag for waking on events; IdleSeconds takes such a Wait and the time of waking. Times are
 * plain seconds passed in as arguments, so no test sleeps or reads a clock.
 */
#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 50;  // a 50 Hz display, so the times are exact

// An empty until means no planned end: with wakeOnEvent the wait lasts until an event, without it
// the next frame starts at once.
struct Case {
    const char* what;
    FramePacer::Frame frame;
    double now;
    std::optional<double> until;
    bool wakeOnEvent;
};

// A frame that began at 1.0 s.
FramePacer::Frame At1(bool drew, bool hidden, bool everyFrame, NextChange next) {
    FramePacer::Frame frame;
    frame.start = 1.0;
    frame.drew = drew;
    frame.hidden = hidden;
    frame.everyFrame = everyFrame;
    frame.next = next;
    return frame;
}
FramePacer::Frame Drawn() { return At1(true, false, false, {}); }
FramePacer::Frame Still(std::optional<double> seconds = {}) { return At1(false, false, false, {false, seconds}); }

// Builds a wait by hand, so idle time is tested apart from Plan.
FramePacer::Wait Waiting(std::optional<double> until, bool wakeOnEvent, double slot) {
    FramePacer::Wait wait;
    wait.until = until;
    wait.wakeOnEvent = wakeOnEvent;
    wait.frameSlot = slot;
    return wait;
}

// The frame started at 1.0 s; "now" is when its step ended.
TEST(FramePacerTest, PlansTheNextFrameFromWhatTheLastOneDid) {
    // A scheduled change counts from now, so 1.001 + 2.0 = 3.001. One due at 1.002 still waits for
    // the frame's end at 1.02, which keeps the display's pace. Being hidden outweighs the other
    // wishes for a frame.
    const Case kCases[] = {
        {"drawn: the rest of the frame", Drawn(), 1.005, 1.0 + kFrame, false},
        {"drawn late: at once", Drawn(), 1.03, {}, false},
        {"a frame wanted, undrawn", At1(false, false, false, {true, {}}), 1.001, 1.0 + kFrame, false},
        {"a bot at work", At1(false, false, true, {}), 1.001, 1.0 + kFrame, false},
        {"still, a change in 2 s", Still(2.0), 1.001, 3.001, true},
        {"still, a change sooner than a frame", Still(0.001), 1.001, 1.0 + kFrame, true},
        {"still, nothing scheduled", Still(), 1.001, {}, true},
        {"hidden", At1(true, true, true, {true, {}}), 1.001, {}, true},
    };
    FramePacer pacer;
    pacer.SetRefreshRate(50);
    for (const Case& c : kCases) {
        const FramePacer::Wait wait = pacer.Plan(c.frame, c.now);
        EXPECT_EQ(wait.wakeOnEvent, c.wakeOnEvent) << c.what;
        // Stops the test on a mismatch, since the comparison below reads the planned end and needs
        // one to be there.
        ASSERT_EQ(wait.until.has_value(), c.until.has_value()) << c.what;
        if (c.until) {
            EXPECT_NEAR(*wait.until, *c.until, 1e-9) << c.what;
        }
    }
}

// When the present waited for the display, the next frame starts at once.
TEST(FramePacerTest, VsyncPacesDrawnFramesAndUncappedNothing) {
    FramePacer pacer;
    pacer.SetRefreshRate(50);
    pacer.SetVsync(true);
    EXPECT_FALSE(pacer.Plan(Drawn(), 1.0 + kFrame - 0.001).until);
    // An undrawn frame had no present to wait in, so it needs the timed wait even with vsync on.
    EXPECT_TRUE(pacer.Plan(At1(false, false, true, {}), 1.0 + kFrame - 0.001).until) << "nothing presented";
    // Uncapped outweighs even a still world: it waits for neither a time nor an event.
    pacer.SetUncapped(true);
    const FramePacer::Wait none = pacer.Plan(Still(), 1.001);
    EXPECT_FALSE(none.until);
    EXPECT_FALSE(none.wakeOnEvent);
}

TEST(FramePacerTest, RefreshRatesOutsideReasonAreSixty) {
    FramePacer pacer;
    for (double hz : {0.0, -5.0, 1e9}) {
        pacer.SetRefreshRate(hz);
        EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 60) << hz;
    }
    pacer.SetRefreshRate(144);
    EXPECT_DOUBLE_EQ(pacer.FrameSeconds(), 1.0 / 144);
}

// Idle time is the sleep past the frame slot, up to the planned end: an overrun is a stall.
TEST(FramePacerTest, IdleTimeIsTheSleepPastTheFrameSlotUpToThePlannedEnd) {
    // The slot ends at 1.02 and the plan at 3.0, so at most 1.98 s can be idle; waking at 2.0
    // gives 2.0 - 1.02 = 0.98.
    const FramePacer::Wait wait = Waiting(3.0, true, 1.02);
    EXPECT_DOUBLE_EQ(FramePacer::IdleSeconds(wait, 1.01), 0.0) << "an event before the slot";
    EXPECT_NEAR(FramePacer::IdleSeconds(wait, 2.0), 0.98, 1e-12) << "an event meanwhile";
    EXPECT_NEAR(FramePacer::IdleSeconds(wait, 3.0), 1.98, 1e-12) << "on time";
    EXPECT_NEAR(FramePacer::IdleSeconds(wait, 60.0), 1.98, 1e-12) << "a stall";
    // Without a planned end nothing caps the idle time: 61.02 - 1.02 = 60.
    const FramePacer::Wait untilEvent = Waiting({}, true, 1.02);
    EXPECT_NEAR(FramePacer::IdleSeconds(untilEvent, 61.02), 60.0, 1e-9);
    // The planned end is the slot itself, so even waking late at 1.5 leaves 1.02 - 1.02 = 0.
    const FramePacer::Wait paced = Waiting(1.02, false, 1.02);
    EXPECT_DOUBLE_EQ(FramePacer::IdleSeconds(paced, 1.5), 0.0) << "pacing is no idle time";
}

}  // namespace
}  // namespace engine
