/*
 * Derives second-order filter coefficients from a cutoff and runs samples through them one at a
 * time. SetCutoff replaces only the coefficients; the last two inputs and outputs carry on, so the
 * cutoff can move in mid-sound.
 */
#include "tools/synth/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

BiquadFilter::BiquadFilter(Mode filterMode, double quality, int rate)
    : mode(filterMode), q(std::max(quality, 0.1)), sampleRate(rate) {}

void BiquadFilter::SetCutoff(double hz) {
    // Keeps the cutoff below half the sample rate: at 44100 Hz the top is 19845 Hz.
    const double fc = std::clamp(hz, 10.0, 0.45 * sampleRate);
    const double w = 2.0 * std::numbers::pi * fc / sampleRate;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (mode) {
        case Mode::Lowpass:
            b0 = (1.0 - cosw) / 2.0;
            b1 = 1.0 - cosw;
            b2 = b0;
            break;
        case Mode::Highpass:
            b0 = (1.0 + cosw) / 2.0;
            b1 = -(1.0 + cosw);
            b2 = b0;
            break;
        case Mode::Bandpass:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    // Already divided by a0, like b0 to b2 above, so Process needs no division.
    a1 = -2.0 * cosw / a0;
    a2 = (1.0 - alpha) / a0;
}

double BiquadFilter::Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

}  // namespace synth
