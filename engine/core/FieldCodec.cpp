#include "engine/core/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

bool ReadFiniteFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double wide = j.get<double>();
    if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(wide);
    return true;
}

bool ReadWholeNumber(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto n = j.get<std::uint64_t>();
        if (!std::in_range<int>(n)) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto n = j.get<std::int64_t>();
    if (!std::in_range<int>(n)) return false;
    out = static_cast<int>(n);
    return true;
}

bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadFiniteFloat(j[i], out[i])) return false;
        }
        return true;
    }
    if (j.is_object()) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        size_t found = 0;
        for (size_t i = 0; i < maxCount && i < 4; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!ReadFiniteFloat(*it, out[i])) return false;
            ++found;
        }
        return found >= 1;
    }
    return false;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        for (size_t i = 1; i < s.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        }
        auto byte = [&](size_t at) {
            return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    float v[4] = {out.r, out.g, out.b, 1.0f};
    if (!j.is_array() || !ReadFloats(j, v, 3, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string ReferencePath(const nlohmann::json& j, bool& ok) {
    ok = true;
    if (j.is_null()) return "";
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object() && j.contains("path") && j["path"].is_string()) return j["path"].get<std::string>();
    ok = false;
    return "";
}

bool FieldCodec<Ref<Object>>::Read(const nlohmann::json& j, Ref<Object>& out, FieldContext& ctx,
                                   std::string_view field) {
    bool ok = true;
    std::string path = ReferencePath(j, ok);
    if (!ok) {
        ctx.Error(field, "expects an object path");
        return false;
    }
    out = Ref<Object>();
    if (path.empty()) return true;
    Ref<Object>* slot = &out;
    ctx.DeferObject(path, std::string(field), [slot](Object* o) -> std::string {
        if (o) *slot = o->GetRef();
        return "";
    });
    return true;
}

}  // namespace engine
