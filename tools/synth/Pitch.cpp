/*
 * Turns note names and frequencies into note numbers, with 12 steps to the octave and 440 Hz at
 * 69, and back to Hz. Parse tries a note name first and falls back to a frequency with an optional
 * hz ending.
 */
#include "tools/synth/Pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace synth {

std::optional<double> Pitch::ParseNoteName(std::string_view text) {
    // Semitones of C D E F G A B above C.
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};
    if (text.size() < 2) {
        return std::nullopt;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    // The table is indexed from A, so C is entry 2 and gives 0.
    int semitone = kOffsets[letter - 'A'];
    std::size_t at = 1;
    if (text[at] == '#') {
        ++semitone;
        ++at;
    } else if (text[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, octave);
    if (ec != std::errc() || end != last || first == last || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    // C4 is (4 + 1) * 12 + 0 = 60; Cb4 gives 59, the same as B3.
    return static_cast<double>((octave + 1) * 12 + semitone);
}

std::optional<double> Pitch::Parse(std::string_view text) {
    if (auto note = ParseNoteName(text)) {
        return note;
    }
    std::string number(text);
    if (number.size() > 2) {
        const std::string tail = number.substr(number.size() - 2);
        if (tail == "hz" || tail == "Hz") {
            number.resize(number.size() - 2);
        }
    }
    if (number.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double hz = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(hz) || hz < 8.0 || hz > 20000.0) {
        return std::nullopt;
    }
    return FromHz(hz);
}

// Twelve steps double the frequency: 69 gives 440 Hz and 81 gives 880.
double Pitch::ToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

double Pitch::FromHz(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }

}  // namespace synth
