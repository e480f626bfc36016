#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"

namespace synth {
namespace {

Recipe Parse(const std::string& text) {
    RecipeParser::Result result = RecipeParser::Parse(text, "Test.recipe");
    EXPECT_TRUE(result.recipe.has_value()) << result.error;
    return result.recipe.value_or(Recipe{});
}

AudioBuffer RenderOk(const std::string& text) {
    const Renderer::Result result = Renderer::Render(Parse(text));
    EXPECT_EQ(result.error, "");
    return result.audio;
}

float LargestStep(const AudioBuffer& audio) {
    float largest = 0.0f;
    for (int c = 0; c < audio.Channels(); ++c) {
        for (std::size_t i = 1; i < audio.Frames(); ++i) {
            largest = std::max(largest, std::fabs(audio.At(i, c) - audio.At(i - 1, c)));
        }
    }
    return largest;
}

// A pad that rings on well past the end of the loop, a pluck and a seeded noise hit.
std::string Loop(int bars, int patternRepeats) {
    std::string notes;
    for (int i = 0; i < patternRepeats; ++i) {
        notes += "notes = C4:2 E4 G4 | A3+E4:3 C5:1/2 B4:1/2 |\n";
    }
    std::string hats;
    for (int i = 0; i < patternRepeats * 2; ++i) {
        hats += "notes = x - x x@0.5 |\n";
    }
    return "[music]\ntempo = 96\nbars = " + std::to_string(bars) +
           "\n[instrument pad]\nwave = saw\nattack = 0.05\nsustain = 0.6\nrelease = 1.5\nlowpass = 1500\n"
           "echo = 0.5b 0.4\n"
           "[instrument hat]\nwave = noise\nattack = 1ms\ndecay = 40ms\nhighpass = 6000\n"
           "[track chords]\ninstrument = pad\npan = -0.4\n" +
           notes + "[track hats]\ninstrument = hat\npan = 0.4\n" + hats;
}

TEST(RendererTest, LoopLastsExactlyItsBars) {
    // 2 bars of 4 beats at 0.625 s: 5 s, though one beat is not a whole number of frames.
    EXPECT_EQ(Renderer::LoopFrames(Parse(Loop(2, 1))), 220500u);
    const AudioBuffer audio = RenderOk(Loop(2, 1));
    EXPECT_EQ(audio.Frames(), 220500u);
    EXPECT_EQ(audio.Channels(), 2);
}

TEST(RendererTest, LoopHasNoSeamAtTheWrap) {
    const AudioBuffer loop = RenderOk(Loop(2, 1));
    const std::size_t last = loop.Frames() - 1;
    // The pad's release and echoes ring across the end, so the start of the loop is not silence...
    EXPECT_GT(std::fabs(loop.At(0, 0)) + std::fabs(loop.At(1, 0)) + std::fabs(loop.At(2, 0)), 1e-3f);
    // ...and the step from the last sample to the first is no bigger than any step inside the loop.
    const float largest = LargestStep(loop);
    for (int c = 0; c < loop.Channels(); ++c) {
        EXPECT_LE(std::fabs(loop.At(0, c) - loop.At(last, c)), largest) << "channel " << c;
    }
}

TEST(RendererTest, LoopPlayedTwiceIsTheLoopRenderedTwiceAsLong) {
    // If wrapping is right, the loop repeated end to end is exactly what a twice-as-long loop of the
    // same pattern sounds like: nothing is lost or doubled at the seam.
    const AudioBuffer once = RenderOk(Loop(2, 1));
    const AudioBuffer twice = RenderOk(Loop(4, 2));
    ASSERT_EQ(twice.Frames(), 2 * once.Frames());
    float worst = 0.0f;
    for (std::size_t i = 0; i < twice.Frames(); ++i) {
        for (int c = 0; c < 2; ++c) {
            worst = std::max(worst, std::fabs(twice.At(i, c) - once.At(i % once.Frames(), c)));
        }
    }
    EXPECT_LT(worst, 1e-4f);
}

TEST(RendererTest, JingleRingsOutInsteadOfWrapping) {
    std::string text = Loop(2, 1);
    text.insert(text.find('\n') + 1, "loop = no\n");
    const AudioBuffer jingle = RenderOk(text);
    // The pad's 1.5 s release and its echoes follow the 5 s of bars.
    EXPECT_GT(jingle.Seconds(), 5.0 + 1.5);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(jingle.At(0, c), 0.0f);
        EXPECT_EQ(jingle.At(jingle.Frames() - 1, c), 0.0f);
        EXPECT_LT(std::fabs(jingle.Mean(c)), 0.01);
    }
}

TEST(RendererTest, NormalisesToThePeakTarget) {
    for (const double peakDb : {-3.0, -6.0, -12.0}) {
        for (const char* gain : {"0.01", "4"}) {
            const AudioBuffer audio =
                RenderOk("[sound]\npeak = " + std::to_string(peakDb) +
                         "\n[layer]\nwave = square\npitch = C3\nhold = 0.2\nsustain = 1\ngain = " + gain + "\n");
            EXPECT_NEAR(audio.Peak(), std::pow(10.0, peakDb / 20.0), 1e-4) << peakDb << " dB, gain " << gain;
        }
    }
    EXPECT_NEAR(RenderOk(Loop(2, 1)).Peak(), std::pow(10.0, -3.0 / 20.0), 1e-4);
}

TEST(RendererTest, SoundStartsAndEndsAtZeroWithoutDc) {
    // A low square with a sustain holds an offset for a while: the DC filter and the fades must cope.
    const AudioBuffer audio = RenderOk(
        "[sound]\n[layer]\nwave = square\nduty = 0.2\npitch = 55\nhold = 0.3\nsustain = 1\n"
        "[layer]\nwave = sine\npitch = A5\nat = 0.1\n");
    ASSERT_GT(audio.Frames(), 10u);
    EXPECT_EQ(audio.At(0, 0), 0.0f);
    EXPECT_EQ(audio.At(audio.Frames() - 1, 0), 0.0f);
    EXPECT_LT(std::fabs(audio.Mean(0)), 0.01);
    EXPECT_GT(audio.Rms(), 0.1);
    EXPECT_GE(audio.Seconds(), 0.3 + 0.05);  // hold + default release
}

TEST(RendererTest, SilenceIsAnError) {
    const Renderer::Result result = Renderer::Render(Parse("[sound]\n[layer]\ngain = 0\n"));
    EXPECT_NE(result.error, "");
}

TEST(RendererTest, PanPutsALayerOnOneSide) {
    const AudioBuffer audio = RenderOk("[sound]\nchannels = 2\n[layer]\npitch = A4\npan = -1\nhold = 0.1\n");
    double left = 0.0;
    double right = 0.0;
    for (std::size_t i = 0; i < audio.Frames(); ++i) {
        left += std::fabs(audio.At(i, 0));
        right += std::fabs(audio.At(i, 1));
    }
    EXPECT_GT(left, 100.0);
    EXPECT_LT(right, 1e-3);
}

TEST(RendererTest, RendersTheSameFileEveryTime) {
    const AudioBuffer a = RenderOk(Loop(2, 1));
    const AudioBuffer b = RenderOk(Loop(2, 1));
    EXPECT_EQ(a.Samples(), b.Samples());
}

}  // namespace
}  // namespace synth
