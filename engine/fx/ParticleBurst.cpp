/*
 * Reads a particle burst, a time and a particle count, from either of two JSON shapes, and reports
 * anything else as a field error.
 */
#include "engine/fx/ParticleBurst.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, FieldContext& ctx,
                                     std::string_view field) {
    // Both pointers stay null when neither shape fits, which leads to the shared error below.
    const nlohmann::json* time = nullptr;
    const nlohmann::json* count = nullptr;
    if (j.is_array() && j.size() == 2) {
        time = &j[0];
        count = &j[1];
    } else if (j.is_object() && j.contains("time") && j.contains("count")) {
        time = &j["time"];
        count = &j["count"];
    }
    float seconds = 0;
    int particles = 0;
    // The null tests must come first, since the reads dereference the pointers. Zero is allowed
    // for both values.
    if (!time || !count || !ReadFiniteFloat(*time, seconds) || !ReadWholeNumber(*count, particles) || seconds < 0 ||
        particles < 0) {
        ctx.Error(field, "expects {\"time\": seconds, \"count\": particles} or [seconds, particles], not negative");
        return false;
    }
    out = {seconds, particles};
    return true;
}

}  // namespace engine
