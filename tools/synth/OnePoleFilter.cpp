/*
 * Moves a stored state toward each input by a share set from the cutoff; the state is the low-pass
 * output, and what it lacks is the high-pass.
 */
#include "tools/synth/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

OnePoleFilter::OnePoleFilter(Mode filterMode, int rate) : mode(filterMode), sampleRate(rate) {}

void OnePoleFilter::SetCutoff(double hz) {
    const double fc = std::clamp(hz, 1.0, 0.49 * sampleRate);
    coefficient = 1.0 - std::exp(-2.0 * std::numbers::pi * fc / sampleRate);
}

double OnePoleFilter::Process(double x) {
    state += coefficient * (x - state);
    return mode == Mode::Lowpass ? state : x - state;
}

}  // namespace synth
