#include "engine/fx/FloatRange.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"

namespace engine {

float FloatRange::Pick(Random& random) const {
    if (min == max) return min;
    return min < max ? random.Range(min, max) : random.Range(max, min);
}

bool FieldCodec<FloatRange>::Read(const nlohmann::json& j, FloatRange& out, FieldContext& ctx, std::string_view field) {
    if (j.is_number()) {
        out = FloatRange(j.get<float>());
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = FloatRange(j[0].get<float>(), j[1].get<float>());
        return true;
    }
    ctx.Error(field, "expects a number or [min, max]");
    return false;
}

}  // namespace engine
