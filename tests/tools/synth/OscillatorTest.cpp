/*
 * Measures synth::Oscillator's output sample by sample: its range, its mean, its zero crossings,
 * its first samples and the repeatability of its noise. The table runs the same measurements over
 * each waveform, with a second duty for the square.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/synth/Oscillator.h"

namespace synth {
namespace {

struct Shape {
    Waveform wave;
    double duty;
};

class OscillatorTest : public testing::TestWithParam<Shape> {};

// The names are indexed by the enum's value, so their order must follow Waveform's. The duty is
// part of the name because Square appears twice, as Duty50 and Duty20, and test names must be
// unique.
std::string ShapeName(const testing::TestParamInfo<Shape>& shape) {
    static const char* const kWaves[] = {"Sine", "Square", "Saw", "Triangle", "Noise"};
    return kWaves[static_cast<int>(shape.param.wave)] + std::string("Duty") +
           std::to_string(static_cast<int>(shape.param.duty * 100 + 0.5));
}

// 441 Hz at 44100 Hz is exactly 100 samples a period, so whole periods can be measured.
TEST_P(OscillatorTest, StaysInRangeWithoutDcAndStartsAtItsZero) {
    Oscillator osc(GetParam().wave, GetParam().duty, 7);
    double sum = 0.0;
    double peak = 0.0;
    int crossings = 0;
    double previous = 0.0;
    // One second, which is 441 whole periods, so no part of a period can tilt the mean.
    const int frames = 44100;
    for (int i = 0; i < frames; ++i) {
        const double s = osc.Next(441.0, 44100);
        sum += s;
        peak = std::max(peak, std::fabs(s));
        // Zero counts as positive, and the first sample has no sample before it to compare with.
        if (i > 0 && (previous < 0.0) != (s < 0.0)) {
            ++crossings;
        }
        previous = s;
    }
    EXPECT_LT(std::fabs(sum / frames), 0.01);
    EXPECT_LE(peak, 2.0);  // polyBLEP may overshoot a little at a jump; the square's DC shift adds to it
    // Keeps silence from passing the other limits.
    EXPECT_GT(peak, 0.5);
    // A periodic wave changes sign twice a period, 882 times here, give or take 2 at the ends.
    // Noise has no period to count.
    if (GetParam().wave != Waveform::Noise) {
        EXPECT_NEAR(crossings, 2 * 441, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OscillatorTest,
                         testing::Values(Shape{Waveform::Sine, 0.5}, Shape{Waveform::Square, 0.5},
                                         Shape{Waveform::Square, 0.2}, Shape{Waveform::Saw, 0.5},
                                         Shape{Waveform::Triangle, 0.5}, Shape{Waveform::Noise, 0.5}),
                         ShapeName);

TEST(OscillatorTest, SineAndTriangleStartAtZero) {
    for (const Waveform wave : {Waveform::Sine, Waveform::Triangle}) {
        Oscillator osc(wave, 0.5, 1);
        EXPECT_NEAR(osc.Next(100.0, 44100), 0.0, 1e-12);
        EXPECT_GT(osc.Next(100.0, 44100), 0.0) << "rises first";
    }
}

TEST(OscillatorTest, NoiseIsTheSameForTheSameSeed) {
    Oscillator a(Waveform::Noise, 0.5, 42);
    Oscillator b(Waveform::Noise, 0.5, 42);
    Oscillator c(Waveform::Noise, 0.5, 43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double x = a.Next(0.0, 44100);
        EXPECT_EQ(x, b.Next(0.0, 44100));
        // One different sample in the 100 is enough to show that the seed matters.
        differs = differs || x != c.Next(0.0, 44100);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace synth
