#pragma once

#include <string>

#include "tools/synth/AudioBuffer.h"

namespace synth {

// Ogg Vorbis, for the music: a minute of loop is megabytes as PCM and a few hundred kilobytes here,
// and the player downloads every byte. Effects stay WAV (tiny, and exact to the sample).
class OggFile {
public:
    // Writes beside the target and renames, like WavFile. quality is Vorbis's -0.1 (smallest) to 1.
    static bool Write(const std::string& path, const AudioBuffer& audio, float quality, std::string& error);
};

}  // namespace synth
