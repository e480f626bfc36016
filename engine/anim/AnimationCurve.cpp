#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written so that a NaN time takes the first branch: every comparison with NaN is false, and the
    // search below must find a key after time or it reads past the end.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;
    // First key after time; keys are in time order, so the one before it starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

float AnimationCurve::EvaluateStep(float time) const {
    if (keys_.empty()) return 0;
    // A key counts from a hair before its time: frame steps summed up to a key's time may fall short
    // of it by a rounding error, and the switch must come on that frame.
    time += kStepTolerance;
    if (!(time >= keys_.front().time)) return keys_.front().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    return (next - 1)->value;
}

}  // namespace engine
