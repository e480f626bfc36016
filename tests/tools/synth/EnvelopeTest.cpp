/*
 * Checks synth::Envelope's level at chosen times, and its whole length, against values worked out
 * by hand. Each test builds an envelope from attack, decay, sustain, release and curve, in that
 * order, and asks for levels with the time at which the note is let go.
 */
#include <gtest/gtest.h>

#include "tools/synth/Envelope.h"

namespace synth {
namespace {

struct Point {
    double t;
    double level;
};

TEST(EnvelopeTest, FollowsAttackDecaySustainRelease) {
    const Envelope env(Adsr{0.1, 0.2, 0.5, 0.4, 1.0});
    const double hold = 1.0;
    // At 0.2 the decay is halfway from 1.0 to 0.5, so 0.75; at 1.2 half of the 0.4 release has
    // gone, so 0.25.
    for (const Point p : {Point{0.0, 0.0}, Point{0.05, 0.5}, Point{0.1, 1.0}, Point{0.2, 0.75}, Point{0.3, 0.5},
                          Point{0.9, 0.5}, Point{1.2, 0.25}, Point{1.4, 0.0}, Point{2.0, 0.0}, Point{-0.1, 0.0}}) {
        EXPECT_NEAR(env.Level(p.t, hold), p.level, 1e-9) << "t = " << p.t;
    }
    EXPECT_DOUBLE_EQ(env.Length(hold), 1.4);
}

TEST(EnvelopeTest, ReleaseStartsFromTheLevelReachedWithoutAJump) {
    const Envelope env(Adsr{0.2, 0.2, 0.3, 0.1, 1.0});
    // The levels reached are 0.05 / 0.2 = 0.25 and 1 - 0.7 * 0.25 = 0.825.
    for (const double hold : {0.05, 0.25}) {  // mid-attack, mid-decay
        const double before = env.Level(hold - 1e-7, hold);
        const double after = env.Level(hold, hold);
        EXPECT_NEAR(before, after, 1e-5) << "hold = " << hold;
        EXPECT_NEAR(env.Level(hold + 0.05, hold), after / 2.0, 1e-9);
        EXPECT_NEAR(env.Level(hold + 0.1, hold), 0.0, 1e-12);
    }
}

TEST(EnvelopeTest, ANoteThatDiedAwayWhileHeldHasNoReleaseTail) {
    const Envelope pluck(Adsr{0.01, 0.2, 0.0, 0.5, 1.0});
    // Attack and decay end at 0.21, before the release at 0.25.
    EXPECT_DOUBLE_EQ(pluck.Length(0.25), 0.25);
    EXPECT_DOUBLE_EQ(pluck.Length(0.1), 0.6) << "released while still sounding";
}

TEST(EnvelopeTest, CurveDropsFasterThanAStraightLine) {
    const Envelope straight(Adsr{0.01, 0.2, 0.0, 0.1, 1.0});
    const Envelope plucked(Adsr{0.01, 0.2, 0.0, 0.1, 3.0});
    EXPECT_NEAR(straight.Level(0.11, 1.0), 0.5, 1e-9);
    // Half the decay is left, and 0.5 cubed is 0.125.
    EXPECT_NEAR(plucked.Level(0.11, 1.0), 0.125, 1e-9);
    EXPECT_NEAR(plucked.Level(0.21, 1.0), 0.0, 1e-9);
}

TEST(EnvelopeTest, TooSteepEdgesAreLengthenedSoTheyCannotClick) {
    const Envelope env(Adsr{0.0, 0.1, 1.0, 0.0, 1.0});
    // Halfway through the shortest attack allowed, although 0.0 was asked for.
    EXPECT_NEAR(env.Level(Envelope::kMinAttack / 2.0, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(env.Level(1.0 + Envelope::kMinRelease / 2.0, 1.0), 0.5, 1e-9);
}

}  // namespace
}  // namespace synth
