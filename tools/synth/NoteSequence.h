#pragma once

#include <string>
#include <string_view>

#include "tools/synth/Recipe.h"

namespace synth {

// The pattern language of a track's "notes" lines:
//   C4  F#3  Bb5      a note lasting one step          C4+E4+G4   a chord
//   C4:2  C4:1/2      a note lasting 2 or 1/2 beats    x          a hit at the instrument's own pitch
//   -   -:2           a rest                           _  _:2     the previous note held longer
//   C4@0.5            velocity (0..1]                  |          bar line, checked against the bar length
class NoteSequence {
public:
    // Appends the events of one line to the track's pattern; returns "" or what is wrong.
    static std::string Append(std::string_view text, int beatsPerBar, Track& track);
    // A positive length in beats: "2", "0.5", "1/3".
    static bool ParseBeats(const std::string& text, double& beats);
};

}  // namespace synth
