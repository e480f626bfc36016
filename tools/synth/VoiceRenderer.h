#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

// One note of one voice, from its first sample to the end of its last echo, ready to be mixed.
struct Note {
    Sweep pitch;        // note numbers
    double hold = 0.0;  // seconds the gate is open
    double velocity = 1.0;
    double echoDelay = 0.0;  // seconds, already turned from beats if the voice counts in beats
    std::uint32_t seed = 1;
};

class VoiceRenderer {
public:
    // Mono samples at `sampleRate`. The envelope is applied after the filters, so nothing a filter
    // rings on with outlasts the note: every note ends at exactly zero.
    static std::vector<float> Render(const Voice& voice, const Note& note, int sampleRate);
};

}  // namespace synth
