#pragma once
#include <vector>

namespace engine {

// One animated value over time: keys in time order, read linearly between them (or held, for
// on/off values). Before the first key the first value holds, after the last the last one.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    static constexpr float kStepTolerance = 1e-5f;

    const std::vector<Key>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Linear between the two keys around time.
    float Evaluate(float time) const;
    // The value of the last key at or before time: a step, for flags such as "active".
    float EvaluateStep(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
