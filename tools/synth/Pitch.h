#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Pitches travel through the synth as MIDI note numbers (A4 = 69, fractions allowed), so that a glide
// moves evenly to the ear and a bend is plain addition.
class Pitch {
public:
    // "C4", "F#3", "Bb5", "c-1": a letter, an optional '#' or 'b', an octave from -1 to 9.
    static std::optional<double> ParseNoteName(std::string_view text);
    // A note name, or a frequency in Hz ("440", "440hz").
    static std::optional<double> Parse(std::string_view text);

    static double ToHz(double note);
    static double FromHz(double hz);
};

}  // namespace synth
