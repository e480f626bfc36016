/*
 * Draws a random number from a range and reads such a range from JSON.
 */
#include "engine/fx/FloatRange.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Random.h"

namespace engine {

float FloatRange::Pick(Random& random) const {
    // Equal bounds return without drawing from the generator.
    if (min == max) return min;
    // Reversed bounds are accepted: min 5 and max 2 draw between 2 and 5.
    return min < max ? random.Range(min, max) : random.Range(max, min);
}

bool FieldCodec<FloatRange>::Read(const nlohmann::json& j, FloatRange& out, FieldContext& ctx, std::string_view field) {
    float a = 0, b = 0;
    if (ReadFiniteFloat(j, a)) {
        out = FloatRange(a);
        return true;
    }
    // Both elements must be finite numbers, otherwise out stays as it was.
    if (j.is_array() && j.size() == 2 && ReadFiniteFloat(j[0], a) && ReadFiniteFloat(j[1], b)) {
        out = FloatRange(a, b);
        return true;
    }
    ctx.Error(field, "expects a number or [min, max]");
    return false;
}

}  // namespace engine
