/*
 * Checks WavInfo::Parse against WAV bytes from MakeWav. A table of valid headers runs through one
 * parameterised test for length, channels and rate, and a second test removes or spoils one part
 * at a time to see the parse refused.
 */
#include <gtest/gtest.h>

#include "engine/sound/WavInfo.h"
#include "tests/engine/sound/SoundAssets.h"

namespace engine {
namespace {

struct LengthCase {
    const char* name;
    WavParams wav;
    double seconds;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of LengthCase. Failures
// then show the case name instead of raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class WavInfoLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(WavInfoLengthTest, LengthComesFromTheHeader) {
    const std::vector<std::uint8_t> bytes = MakeWav(GetParam().wav);
    std::string error;
    const std::optional<WavInfo> info = WavInfo::Parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->LengthSeconds(), GetParam().seconds, 1e-9);
    EXPECT_EQ(info->channels, GetParam().wav.channels);
    EXPECT_EQ(info->sampleRate, GetParam().wav.sampleRate);
}

// Seconds are frames divided by rate, whatever the channels or sample size: 12000 stereo frames at
// 48000 Hz are 0.25 s, though they hold 24000 samples.
INSTANTIATE_TEST_SUITE_P(
    Headers, WavInfoLengthTest,
    ::testing::Values(LengthCase{"mono16", {.sampleRate = 44100, .frames = 22050}, 0.5},
                      LengthCase{"stereo16", {.channels = 2, .sampleRate = 48000, .frames = 12000}, 0.25},
                      LengthCase{"mono8", {.sampleRate = 8000, .bitsPerSample = 8, .frames = 8000}, 1.0},
                      LengthCase{
                          "stereoFloat",
                          {.format = 3, .channels = 2, .sampleRate = 44100, .bitsPerSample = 32, .frames = 44100},
                          1.0},
                      LengthCase{"listChunkFirst", {.frames = 2000, .listChunkFirst = true}, 0.25},
                      // The data chunk claims one second but the file ends after a quarter.
                      LengthCase{"cutShort", {.frames = 2000, .declaredFrames = 8000}, 0.25}));

TEST(WavInfoTest, RefusesWhatIsNotAUsableWav) {
    std::string error;
    const std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(WavInfo::Parse(ogg.data(), ogg.size(), error));
    EXPECT_EQ(error, "not a RIFF/WAVE file");

    std::vector<std::uint8_t> noData = MakeWav({});
    // 36 bytes end just where the data chunk's tag would begin.
    noData.resize(12 + 8 + 16);  // RIFF header and fmt only
    EXPECT_FALSE(WavInfo::Parse(noData.data(), noData.size(), error));
    EXPECT_EQ(error, "it has no data chunk");

    std::vector<std::uint8_t> noFormat = MakeWav({});
    // Cuts the 24 bytes of the fmt chunk, which starts at offset 12, so the data chunk follows the
    // WAVE tag directly.
    noFormat.erase(noFormat.begin() + 12, noFormat.begin() + 12 + 8 + 16);
    EXPECT_FALSE(WavInfo::Parse(noFormat.data(), noFormat.size(), error));
    EXPECT_EQ(error, "it has no fmt chunk");

    WavParams silentRate;
    // A rate of zero would leave the length a division by zero, so the header is refused although
    // its chunks are all present.
    silentRate.sampleRate = 0;
    const std::vector<std::uint8_t> zero = MakeWav(silentRate);
    EXPECT_FALSE(WavInfo::Parse(zero.data(), zero.size(), error));

    // Empty input with a null pointer must be refused without being read.
    EXPECT_FALSE(WavInfo::Parse(nullptr, 0, error));
}

}  // namespace
}  // namespace engine
