/*
 * Builds tiny Ogg streams byte by byte and checks what OggInfo::Parse reads from them or why it
 * refuses them. VorbisId makes the first packet, Page wraps a body in a page, and Stream joins a
 * header page and two audio pages. The audio bodies are filler, since only headers and granule
 * positions matter here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sound/OggInfo.h"

namespace engine {
namespace {

// A page header: capture pattern, version, flags, granule position, serial, sequence, CRC (unchecked
// here) and a one-segment table; then the body.
std::vector<std::uint8_t> Page(std::uint64_t granule, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> page = {'O', 'g', 'g', 'S', 0, 0};
    // Little-endian, low byte first: 661500 is 0x0A17FC and goes out as FC 17 0A and five zeros.
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
    page.insert(page.end(), 12, 0);
    page.push_back(1);
    // One segment length is a single byte, and 255 would mean the packet continues, so a body must
    // stay under 255 bytes. Those used here have 20 to 40.
    page.push_back(static_cast<std::uint8_t>(body.size()));
    page.insert(page.end(), body.begin(), body.end());
    return page;
}

std::vector<std::uint8_t> VorbisId(int channels, std::uint32_t rate) {
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<std::uint8_t>(channels)};
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
    id.insert(id.end(), 14, 0);
    return id;
}

// The middle page carries granule 1000, so a parser that stopped at the first audio page would
// report the wrong length.
std::vector<std::uint8_t> Stream(std::vector<std::uint8_t> first, std::uint64_t lastGranule) {
    std::vector<std::uint8_t> bytes = Page(0, first);
    const std::vector<std::uint8_t> audio = Page(1000, std::vector<std::uint8_t>(40, 0x55));
    const std::vector<std::uint8_t> last = Page(lastGranule, std::vector<std::uint8_t>(20, 0x55));
    bytes.insert(bytes.end(), audio.begin(), audio.end());
    bytes.insert(bytes.end(), last.begin(), last.end());
    return bytes;
}

TEST(OggInfoTest, ChannelsAndRateFromTheHeaderLengthFromTheLastPage) {
    // 661500 frames at 44100 Hz are exactly 15 s.
    const std::vector<std::uint8_t> bytes = Stream(VorbisId(2, 44100), 661500);
    std::string error;
    const std::optional<OggInfo> info = OggInfo::Parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(info.has_value()) << error;
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 44100);
    EXPECT_EQ(info->frames, 661500u);
    EXPECT_DOUBLE_EQ(info->LengthSeconds(), 15.0);
}

TEST(OggInfoTest, WhatIsNotAVorbisStreamWithALengthIsRefusedWithAReason) {
    std::vector<std::uint8_t> opus = VorbisId(2, 48000);
    // Only the codec name is spoiled; the packet type before it and the fields after it stay
    // valid.
    opus[1] = 'o';
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The reasons are matched as parts of the error text, so the wording around them may change.
    const std::vector<Case> cases = {
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0}, "not an Ogg stream"},
        {{}, "not an Ogg stream"},
        {Stream(opus, 100), "not Vorbis"},
        {Stream(VorbisId(0, 44100), 100), "without channels or rate"},
        {Page(0, VorbisId(1, 22050)), "cannot be told"},  // the header page alone: no audio page
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(OggInfo::Parse(c.bytes.data(), c.bytes.size(), error).has_value()) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
