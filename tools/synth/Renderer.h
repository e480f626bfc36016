#pragma once

#include <string>

#include "tools/synth/AudioBuffer.h"
#include "tools/synth/Recipe.h"

namespace synth {

// Turns a parsed recipe into finished audio at 44100 Hz.
// A sound: its layers mixed, DC filtered out, faded in and out at the very ends, normalised to its peak.
// A jingle ([music] with loop = no): its bars and then every tail rings out, cleaned like a sound.
// A music loop: exactly its bars long, every note that rings past the end wrapped round to the start,
// so the file can be looped with no seam; its mean is removed and it is normalised to its peak.
class Renderer {
public:
    struct Result {
        AudioBuffer audio;
        std::string error;  // empty on success
    };

    static Result Render(const Recipe& recipe);

    // Length of a loop in frames: whole bars, rounded once so notes never drift against the loop.
    static std::size_t LoopFrames(const Recipe& recipe);

private:
    static Result RenderSound(const Recipe& recipe);
    static Result RenderMusic(const Recipe& recipe);
    // Cleans the ends and normalises; sets result.error when there is nothing to normalise.
    static void Finish(Result& result, const Recipe& recipe);
    static std::string Normalise(AudioBuffer& audio, double peakDb);
};

}  // namespace synth
