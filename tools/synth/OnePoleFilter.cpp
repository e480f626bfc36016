/*
 * Smooths a signal by moving a stored state part of the way to each input; the mode other than
 * Lowpass returns what the smoothing removed.
 */
#include "tools/synth/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

OnePoleFilter::OnePoleFilter(Mode filterMode, int rate) : mode_(filterMode), sampleRate_(rate) {}

void OnePoleFilter::SetCutoff(double hz) {
    // At a rate of 44100 the ceiling is 21609 Hz, just below half the rate.
    const double fc = std::clamp(hz, 1.0, 0.49 * sampleRate_);
    coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / sampleRate_);
}

double OnePoleFilter::Process(double x) {
    state_ += coefficient_ * (x - state_);
    return mode_ == Mode::Lowpass ? state_ : x - state_;
}

}  // namespace synth
