#pragma once

#include <cstdint>

namespace synth {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One running waveform. Square and saw are band-limited at their jumps (polyBLEP), so high notes stay
// clean instead of whistling with aliases; noise is a seeded generator, so every build renders the same file.
class Oscillator {
public:
    Oscillator(Waveform wave, double duty, std::uint32_t seed);

    // Next sample in [-1, 1] at `hz`, for a stream at `sampleRate`.
    double Next(double hz, int sampleRate);

private:
    double Noise();

    Waveform wave_;
    double duty_;
    double phase_ = 0.0;
    std::uint32_t state_;
};

}  // namespace synth
