#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/synth/WavFile.h"

namespace synth {
namespace {

AudioBuffer Ramp(int channels, std::size_t frames) {
    AudioBuffer audio(channels, frames);
    auto& s = audio.Samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(s.size() - 1);
    }
    return audio;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(WavFileTest, HeaderDescribes16BitPcm) {
    const std::vector<std::uint8_t> bytes = WavFile::Encode(Ramp(2, 100));
    ASSERT_EQ(bytes.size(), 44u + 400u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(bytes[22], 2);                 // channels
    EXPECT_EQ(U32(bytes, 24), 44100u);       // sample rate
    EXPECT_EQ(U32(bytes, 28), 44100u * 4u);  // byte rate
    EXPECT_EQ(bytes[32], 4);                 // block align
    EXPECT_EQ(bytes[34], 16);                // bits
    EXPECT_EQ(U32(bytes, 40), 400u);
}

TEST(WavFileTest, RoundTripKeepsEverySampleToOneStep) {
    for (const int channels : {1, 2}) {
        const AudioBuffer original = Ramp(channels, 1000);
        std::string error;
        const auto decoded = WavFile::Decode(WavFile::Encode(original), error);
        ASSERT_TRUE(decoded.has_value()) << error;
        EXPECT_EQ(decoded->Channels(), channels);
        EXPECT_EQ(decoded->SampleRate(), 44100);
        ASSERT_EQ(decoded->Frames(), 1000u);
        for (std::size_t i = 0; i < original.Samples().size(); ++i) {
            EXPECT_NEAR(decoded->Samples()[i], original.Samples()[i], 0.5 / 32767.0 + 1e-7) << i;
        }
        EXPECT_FLOAT_EQ(decoded->Samples().front(), -1.0f);
        EXPECT_FLOAT_EQ(decoded->Samples().back(), 1.0f);
    }
}

TEST(WavFileTest, OutOfRangeSamplesAreClampedNotWrapped) {
    AudioBuffer loud(1, 2);
    loud.Samples() = {1.5f, -3.0f};
    std::string error;
    const auto decoded = WavFile::Decode(WavFile::Encode(loud), error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_FLOAT_EQ(decoded->Samples()[0], 1.0f);
    EXPECT_FLOAT_EQ(decoded->Samples()[1], -1.0f);
}

TEST(WavFileTest, SkipsUnknownChunksWithTheirPadding) {
    std::vector<std::uint8_t> bytes = WavFile::Encode(Ramp(1, 10));
    // An odd-sized LIST chunk between fmt and data, padded to even as RIFF requires.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    std::string error;
    const auto decoded = WavFile::Decode(bytes, error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->Frames(), 10u);
}

TEST(WavFileTest, DamagedFilesGiveAnErrorNotACrash) {
    const std::vector<std::uint8_t> good = WavFile::Encode(Ramp(1, 10));
    std::vector<std::vector<std::uint8_t>> damaged;
    damaged.emplace_back();                                 // empty
    damaged.emplace_back(good.begin(), good.begin() + 30);  // cut inside fmt
    damaged.emplace_back(good.begin(), good.end() - 4);     // data shorter than it says
    damaged.push_back(good);
    damaged.back()[8] = 'X';  // not WAVE
    damaged.push_back(good);
    damaged.back()[34] = 8;  // 8-bit
    damaged.push_back(good);
    damaged.back()[22] = 0;                                 // no channels
    damaged.emplace_back(good.begin(), good.begin() + 36);  // no data chunk
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        std::string error;
        EXPECT_FALSE(WavFile::Decode(damaged[i], error).has_value()) << "case " << i;
        EXPECT_NE(error, "") << "case " << i;
    }
}

TEST(WavFileTest, WritesAndReadsAFile) {
    const std::string path = testing::TempDir() + "synth_wavfile_test.wav";
    std::string error;
    ASSERT_TRUE(WavFile::Write(path, Ramp(2, 64), error)) << error;
    const auto read = WavFile::Read(path, error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->Frames(), 64u);
    std::remove(path.c_str());
    EXPECT_FALSE(WavFile::Read(path, error).has_value());
}

}  // namespace
}  // namespace synth
