/*
 * Filters a signal one sample at a time from the last two inputs and outputs. SetCutoff replaces
 * the coefficients but keeps that history, so the cutoff can move while a sound runs; until its
 * first call, Process returns the input unchanged.
 */
#include "tools/synth/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

BiquadFilter::BiquadFilter(Mode filterMode, double quality, int rate)
    : mode_(filterMode), q_(std::max(quality, 0.1)), sampleRate_(rate) {}

void BiquadFilter::SetCutoff(double hz) {
    // Keeps the cutoff below half the sample rate: at 44100 the ceiling is 19845 Hz.
    const double fc = std::clamp(hz, 10.0, 0.45 * sampleRate_);
    const double w = 2.0 * std::numbers::pi * fc / sampleRate_;
    const double cosw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    switch (mode_) {
        case Mode::Lowpass:
            b0_ = (1.0 - cosw) / 2.0;
            b1_ = 1.0 - cosw;
            b2_ = b0_;
            break;
        case Mode::Highpass:
            b0_ = (1.0 + cosw) / 2.0;
            b1_ = -(1.0 + cosw);
            b2_ = b0_;
            break;
        case Mode::Bandpass:  // 0 dB at the centre
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double BiquadFilter::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move first, or it would be overwritten.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace synth
