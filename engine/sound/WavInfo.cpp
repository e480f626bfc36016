/*
 * Reads a WAV header in one pass and works out its frame count. Parse steps through the chunks
 * from offset 12, taking fields from fmt, fact and data in whatever order they come, and checks
 * that fmt and data were found only after the walk. Frames needs just those stored fields, so the
 * bytes need not outlive Parse.
 */
#include "engine/sound/WavInfo.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

double WavInfo::Frames() const {
    const bool plain = format == kFormatPcm || format == kFormatFloat || format == kFormatExtensible;
    // Integer division drops a trailing partial block: 10 bytes in blocks of 4 give 2 frames.
    if (plain && blockAlign > 0) return static_cast<double>(dataBytes / static_cast<std::uint32_t>(blockAlign));
    // A stated count beats the estimate below, where 8000 bytes at 4000 a second and 22050 Hz come
    // to 44100 frames.
    if (factFrames) return *factFrames;
    // A compressed stream without a frame count: its average byte rate still gives the time.
    if (byteRate > 0 && sampleRate > 0) return static_cast<double>(dataBytes) / byteRate * sampleRate;
    return 0;
}

std::optional<WavInfo> WavInfo::Parse(const std::uint8_t* bytes, std::size_t size, std::string& error) {
    if (!bytes || size < 12 || !Tag(bytes, "RIFF") || !Tag(bytes + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* chunk = bytes + at;
        const std::uint32_t length = U32(chunk + 4);
        const std::size_t body = at + 8;
        // Cannot wrap, since the loop condition keeps body within size.
        const std::size_t available = size - body;
        if (Tag(chunk, "fmt ")) {
            if (length < 16 || available < 16) {
                error = "its fmt chunk is too short";
                return std::nullopt;
            }
            info.format = U16(chunk + 8);
            info.channels = U16(chunk + 10);
            info.sampleRate = static_cast<int>(U32(chunk + 12));
            info.byteRate = U32(chunk + 16);
            info.blockAlign = U16(chunk + 20);
            info.bitsPerSample = U16(chunk + 22);
            haveFormat = true;
        } else if (Tag(chunk, "fact") && length >= 4 && available >= 4) {
            info.factFrames = U32(chunk + 8);
        } else if (Tag(chunk, "data")) {
            info.dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(length, available));
            haveData = true;
        }
        // Chunks are padded to an even length.
        const std::size_t next = body + static_cast<std::size_t>(length) + (length & 1u);
        // A length of 5 with body at 20 gives 26. Where size_t is 32 bits a huge length can wrap
        // the sum, and stepping back could loop forever.
        if (next <= at) break;
        at = next;
    }
    if (!haveFormat) {
        error = "it has no fmt chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "it has no data chunk";
        return std::nullopt;
    }
    // A rate too large for int turns negative in the cast above, so it is refused here along with
    // zero.
    if (info.channels <= 0 || info.sampleRate <= 0 || info.blockAlign <= 0) {
        error = "its fmt chunk gives no channels, sample rate or block size";
        return std::nullopt;
    }
    return info;
}

}  // namespace engine
