/*
 * Computes a note's level from time alone, keeping no running state, so times can be asked for in
 * any order. The constructor first forces the shape into ranges the formulas can divide by.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

Envelope::Envelope(const Adsr& shape) : adsr(shape) {
    adsr.attack = std::max(adsr.attack, kMinAttack);
    adsr.release = std::max(adsr.release, kMinRelease);
    adsr.decay = std::max(adsr.decay, 0.0);
    adsr.sustain = std::clamp(adsr.sustain, 0.0, 1.0);
    adsr.curve = std::max(adsr.curve, 0.01);
}

// Remaining share of a falling segment after the fraction x of it has passed.
double Envelope::Bend(double x) const { return std::pow(1.0 - std::clamp(x, 0.0, 1.0), adsr.curve); }

double Envelope::Gated(double t) const {
    if (t < adsr.attack) {
        return t / adsr.attack;
    }
    // With a decay of 0 this branch is never entered, so nothing divides by zero.
    if (t < adsr.attack + adsr.decay) {
        return adsr.sustain + (1.0 - adsr.sustain) * Bend((t - adsr.attack) / adsr.decay);
    }
    return adsr.sustain;
}

double Envelope::Level(double t, double hold) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < hold) {
        return Gated(t);
    }
    // With attack 0.1 and hold 0.05 the release falls from 0.5, not from 1.
    return Gated(hold) * Bend((t - hold) / adsr.release);
}

}  // namespace synth
