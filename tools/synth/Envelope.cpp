/*
 * Computes a note's level at a given moment from its shape alone, with no state between calls:
 * Gated gives the level while held, and Level adds the release.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

Envelope::Envelope(const Adsr& shape) : adsr_(shape) {
    adsr_.attack = std::max(adsr_.attack, kMinAttack);
    adsr_.release = std::max(adsr_.release, kMinRelease);
    adsr_.decay = std::max(adsr_.decay, 0.0);
    adsr_.sustain = std::clamp(adsr_.sustain, 0.0, 1.0);
    adsr_.curve = std::max(adsr_.curve, 0.01);
}

// Remaining share of a falling segment after the fraction x of it has passed.
double Envelope::Bend(double x) const { return std::pow(1.0 - std::clamp(x, 0.0, 1.0), adsr_.curve); }

double Envelope::Gated(double t) const {
    if (t < adsr_.attack) {
        return t / adsr_.attack;
    }
    // A decay of 0 never enters this branch, so the division by it is not reached.
    if (t < adsr_.attack + adsr_.decay) {
        return adsr_.sustain + (1.0 - adsr_.sustain) * Bend((t - adsr_.attack) / adsr_.decay);
    }
    return adsr_.sustain;
}

double Envelope::Level(double t, double hold) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < hold) {
        return Gated(t);
    }
    // With an attack of 0.01 and a hold of 0.005, the release falls from 0.5.
    return Gated(hold) * Bend((t - hold) / adsr_.release);
}

}  // namespace synth
