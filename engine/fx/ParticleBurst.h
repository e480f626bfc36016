#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/core/FieldContext.h"

namespace engine {

// A number of particles emitted at once, at a time (seconds) into each cycle of the system.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

// In a scene file a burst is {"time": 0, "count": 12} or [0, 12].
template <>
struct FieldCodec<ParticleBurst> {
    static bool Read(const nlohmann::json& j, ParticleBurst& out, FieldContext& ctx, std::string_view field);
};

}  // namespace engine
