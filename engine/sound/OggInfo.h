#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What an Ogg Vorbis stream says about its sound without decoding it: channels and rate from the
// identification header, the length from the granule position (the sample count) of the last page.
// The silent mixer keeps clip time from it, as from a WAV header.
struct OggInfo {
    int channels = 0;
    int sampleRate = 0;
    std::uint64_t frames = 0;

    double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

    // Nothing (and error = what is wrong) when the bytes are not an Ogg Vorbis stream.
    static std::optional<OggInfo> Parse(const std::uint8_t* bytes, std::size_t size, std::string& error);
};

}  // namespace engine
