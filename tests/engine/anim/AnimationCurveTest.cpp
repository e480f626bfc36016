/*
 * Samples small curves at chosen times and compares two readings: Evaluate, which interpolates
 * between keys, and EvaluateStep, which holds the last key reached. The table of cases runs
 * against one shared constant curve with a jump in it, and the remaining tests cover rounding,
 * times that are not finite and a curve without keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

struct CurveCase {
    float time;
    float linear;
    float step;
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << "t=" << c.time; }

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Keys 0 -> 0, 1 -> 10, 1 -> 20 (a jump at 1), 3 -> 0.
const AnimationCurve kCurve({{0, 0}, {1, 10}, {1, 20}, {3, 0}});

// Time 2 lies halfway between the later key at 1 and the key at 3, so the linear reading is 10
// while the step reading still holds 20. Before the first key and after the last one, the end
// values hold.
TEST_P(AnimationCurveTest, ReadsBetweenAndAroundKeys) {
    const CurveCase c = GetParam();
    EXPECT_NEAR(kCurve.Evaluate(c.time), c.linear, 1e-4f) << "at " << c.time;
    EXPECT_FLOAT_EQ(kCurve.EvaluateStep(c.time), c.step) << "at " << c.time;
}

INSTANTIATE_TEST_SUITE_P(Times, AnimationCurveTest,
                         ::testing::Values(CurveCase{-1, 0, 0}, CurveCase{0, 0, 0}, CurveCase{0.25f, 2.5f, 0},
                                           CurveCase{0.5f, 5, 0},
                                           // At a jump the later key wins, for both readings.
                                           CurveCase{1, 20, 20}, CurveCase{2, 10, 20}, CurveCase{3, 0, 0},
                                           CurveCase{9, 0, 0}));

TEST(AnimationCurveStepTest, KeyReachedByRoundedFrameSumCountsOnThatFrame) {
    const AnimationCurve flag({{0, 0}, {0.25f, 1}});
    float t = 0;
    for (int i = 0; i < 15; ++i) t += 1.0f / 60;  // lands a hair off 0.25
    // Without some tolerance in EvaluateStep, a sum just short of 0.25 would switch the flag one
    // frame late. The check at 0.24 keeps that tolerance well below a frame.
    EXPECT_FLOAT_EQ(flag.EvaluateStep(t), 1);
    EXPECT_FLOAT_EQ(flag.EvaluateStep(0.24f), 0);
}

// NaN compares false with everything, so a key search may end at either side. The test fixes no
// particular key, only that the result is the value of one and not NaN or something read outside
// the list.
TEST(AnimationCurveTest, AnyTimeReadsAKeysValueEvenNotANumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float t : {nan, inf, -inf}) {
        const float linear = kCurve.Evaluate(t), step = kCurve.EvaluateStep(t);
        EXPECT_TRUE(linear == 0 || linear == 10 || linear == 20) << t << ": " << linear;
        EXPECT_TRUE(step == 0 || step == 10 || step == 20) << t << ": " << step;
    }
}

TEST(AnimationCurveStepTest, EmptyCurveReadsZero) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(1), 0);
    EXPECT_EQ(empty.EvaluateStep(1), 0);
}

}  // namespace
}  // namespace engine
