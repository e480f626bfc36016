#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/FieldContext.h"

namespace engine {

class Random;

// A number drawn anew for each particle, uniformly between min and max (a constant when equal).
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float low, float high) : min(low), max(high) {}
    float Pick(Random& random) const;
};

// In a scene file a range is a number or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static bool Read(const nlohmann::json& j, FloatRange& out, FieldContext& ctx, std::string_view field);
};

}  // namespace engine
