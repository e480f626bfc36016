#include "engine/fx/ParticleBurst.h"
#include <nlohmann/json.hpp>


namespace engine {

bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, FieldContext& ctx,
                                     std::string_view field) {
    const nlohmann::json* time = nullptr;
    const nlohmann::json* count = nullptr;
    if (j.is_array() && j.size() == 2) {
        time = &j[0];
        count = &j[1];
    } else if (j.is_object() && j.contains("time") && j.contains("count")) {
        time = &j["time"];
        count = &j["count"];
    }
    if (!time || !count || !time->is_number() || !count->is_number_integer() || time->get<float>() < 0 ||
        count->get<int>() < 0) {
        ctx.Error(field, "expects {\"time\": seconds, \"count\": particles} or [seconds, particles], not negative");
        return false;
    }
    out = {time->get<float>(), count->get<int>()};
    return true;
}

}  // namespace engine
