#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/synth/AudioBuffer.h"

namespace synth {

// 16-bit PCM RIFF/WAVE, the one format the game's mixer gets from us.
// Decoding walks the chunk list, so files written by other tools (with LIST or fact chunks) read too.
class WavFile {
public:
    static std::vector<std::uint8_t> Encode(const AudioBuffer& audio);
    // On failure returns nothing and sets `error` to one line saying what is wrong.
    static std::optional<AudioBuffer> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);

    // Writes beside the target and renames, so a failed build never leaves a half-written file behind.
    static bool Write(const std::string& path, const AudioBuffer& audio, std::string& error);
    // On failure returns nothing and sets `error` to one line that starts with the path.
    static std::optional<AudioBuffer> Read(const std::string& path, std::string& error);
};

}  // namespace synth
