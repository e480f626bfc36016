#include "engine/sound/OggInfo.h"

#include <cstring>

namespace engine {
namespace {

// An Ogg page: "OggS", version, flags, the 64-bit granule position at 6, ..., the segment count at
// 26 and the segment table, then the body.
constexpr std::size_t kPageHeader = 27;

std::uint64_t Little64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::uint32_t Little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsPage(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
    return at + kPageHeader <= size && std::memcmp(bytes + at, "OggS", 4) == 0;
}

}  // namespace

std::optional<OggInfo> OggInfo::Parse(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (!bytes || !IsPage(bytes, size, 0)) {
        error = "not an Ogg stream";
        return std::nullopt;
    }
    const std::size_t segments = bytes[26];
    const std::size_t body = kPageHeader + segments;
    // The first packet is Vorbis's identification header: 1 "vorbis", version, channels, rate.
    if (body + 16 > size || bytes[body] != 1 || std::memcmp(bytes + body + 1, "vorbis", 6) != 0) {
        error = "an Ogg stream that is not Vorbis";
        return std::nullopt;
    }
    OggInfo info;
    info.channels = bytes[body + 11];
    info.sampleRate = static_cast<int>(Little32(bytes + body + 12));
    if (info.channels <= 0 || info.sampleRate <= 0) {
        error = "a Vorbis header without channels or rate";
        return std::nullopt;
    }
    // The last page tells the total: search back for its capture pattern.
    for (std::size_t at = size >= kPageHeader ? size - kPageHeader : 0; at > 0; --at) {
        if (IsPage(bytes, size, at)) {
            info.frames = Little64(bytes + at + 6);
            break;
        }
    }
    if (info.frames == 0 || info.frames == ~std::uint64_t{0}) {
        error = "an Ogg stream whose length cannot be told (no final page)";
        return std::nullopt;
    }
    return info;
}

}  // namespace engine
