#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/synth/BiquadFilter.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"

namespace synth {

// A value that glides linearly from `from` to `to` over `time` seconds and then stays at `to`.
// Pitches and cutoffs sweep in note numbers (see Pitch), so a glide sounds even.
struct Sweep {
    double from = 0.0;
    double to = 0.0;
    double time = 0.0;

    double At(double t) const {
        if (time <= 0.0 || t >= time) {
            return to;
        }
        return from + (to - from) * (t / time);
    }
};

struct Vibrato {
    double rate = 0.0;   // Hz
    double depth = 0.0;  // semitones either way
    double delay = 0.0;  // seconds before it fades in
};

// Repeats of a voice's own output, each `gain` times the one before; the delay may be counted in beats.
struct Echo {
    double delay = 0.0;
    bool inBeats = false;
    double gain = 0.0;
    int taps = 0;
};

// How one note sounds: the part shared by an effect's layer and a music instrument.
struct Voice {
    Waveform wave = Waveform::Sine;
    double duty = 0.5;
    Adsr adsr;
    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right
    Sweep bend;        // semitones added to the note
    Vibrato vibrato;
    std::optional<Sweep> lowpass;   // one-pole, cutoff as a note number
    std::optional<Sweep> highpass;  // one-pole, cutoff as a note number
    std::optional<BiquadFilter::Mode> resonant;
    Sweep resonantCutoff;  // note number
    double q = 0.707;
    Echo echo;
};

// One sounding part of an effect, starting `at` seconds in.
struct Layer {
    Voice voice;
    Sweep pitch{69.0, 69.0, 0.0};
    double at = 0.0;
    std::optional<double> hold;  // gate length; by default the attack and decay
    int line = 0;
};

struct Instrument {
    std::string name;
    Voice voice;
    double pitch = 69.0;  // what a hit ("x") plays
    double gate = 0.9;    // share of a note's length that it is held
    int line = 0;
};

// A note (or a chord, or a hit when `notes` is empty) in a track's pattern.
struct NoteEvent {
    double beat = 0.0;
    double beats = 1.0;
    std::vector<double> notes;
    double velocity = 1.0;
};

struct Track {
    std::string name;
    std::string instrument;
    int instrumentIndex = -1;
    double gain = 1.0;
    double pan = 0.0;
    double step = 1.0;         // beats of a note written without a length
    double lengthBeats = 0.0;  // the pattern, repeated to fill the loop
    std::vector<NoteEvent> events;
    int line = 0;
    int notesLine = 0;
};

struct Recipe {
    enum class Kind { Sound, Music };

    Kind kind = Kind::Sound;
    int line = 0;  // of the [sound] or [music] header, for errors found while rendering
    int channels = 1;
    double peakDb = -3.0;
    double fade = 0.003;     // sounds: seconds of fade at each end
    double minLength = 0.0;  // sounds: seconds
    double tempo = 120.0;    // music: beats per minute
    int beatsPerBar = 4;     // music
    int bars = 0;            // music
    bool loop = true;        // music: false for a jingle that plays once and rings out
    std::vector<Layer> layers;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
};

}  // namespace synth
