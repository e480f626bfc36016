#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Correction for a unit jump at phase 0, spread over the sample on either side of it.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double dutyCycle, std::uint32_t seed)
    : wave_(waveform), duty_(std::clamp(dutyCycle, 0.05, 0.95)), state_(seed != 0 ? seed : 0x9e3779b9u) {}

double Oscillator::Noise() {
    // xorshift32: fast, and the same sequence on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

double Oscillator::Next(double hz, int sampleRate) {
    const double dt = std::clamp(hz / sampleRate, 0.0, 0.5);
    const double t = phase_;
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
    }
    switch (wave_) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * t);
        case Waveform::Square: {
            double v = t < duty_ ? 1.0 : -1.0;
            v += PolyBlep(t, dt);
            v -= PolyBlep(std::fmod(t + 1.0 - duty_, 1.0), dt);
            // An uneven duty cycle carries DC; take it out here rather than leave it to the master.
            return v - (2.0 * duty_ - 1.0);
        }
        case Waveform::Saw:
            return 2.0 * t - 1.0 - PolyBlep(t, dt);
        case Waveform::Triangle: {
            // Shifted a quarter period so the wave starts at zero, rising.
            const double p = std::fmod(t + 0.75, 1.0);
            return 2.0 * std::fabs(2.0 * p - 1.0) - 1.0;
        }
        case Waveform::Noise:
            return Noise();
    }
    return 0.0;
}

}  // namespace synth
