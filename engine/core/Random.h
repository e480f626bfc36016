#pragma once
#include <cstdint>

namespace engine {

// A seeded stream of uniform numbers. The gameplay stream decides what a seed must reproduce
// (start places); visual effects draw from their own stream so drawing never shifts gameplay.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return seed_; }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1)

    static Random& Gameplay();
    static Random& Visual();

private:
    std::uint64_t Next();
    std::uint64_t seed_ = 1;
    std::uint64_t state_[2] = {1, 2};
};

}  // namespace engine
