#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What a RIFF/WAVE header says about its sound: enough to know a clip's length without decoding it
// (the silent mixer keeps clip time from it). Walks the chunk list, so files with LIST or fact chunks
// read too; a data chunk cut short counts for the bytes that are there.
struct WavInfo {
    int format = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible, others compressed
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    std::uint32_t byteRate = 0;
    std::uint32_t dataBytes = 0;
    std::optional<std::uint32_t> factFrames;  // sample frames, as compressed formats give them

    double Frames() const;
    double LengthSeconds() const { return sampleRate > 0 ? Frames() / sampleRate : 0.0; }

    // Nothing (and error = what is wrong) when the bytes are not a usable WAV file.
    static std::optional<WavInfo> Parse(const std::uint8_t* bytes, std::size_t size, std::string& error);
};

}  // namespace engine
