#pragma once
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class Behaviour;

// A JSON number as a float or int: false for anything else, and for numbers that do not fit (1e39
// overflows a float to infinity; 3e9 wraps an int), so no non-finite value enters through a file.
bool ReadFiniteFloat(const nlohmann::json& j, float& out);
bool ReadWholeNumber(const nlohmann::json& j, int& out);

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx, std::string_view field) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return true;
        }
        if (j.is_number_integer()) {
            out = j.get<int>() != 0;
            return true;
        }
        ctx.Error(field, "expects true or false");
        return false;
    }
};

template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static bool Read(const nlohmann::json& j, N& out, FieldContext& ctx, std::string_view field) {
        if constexpr (std::is_integral_v<N>) {
            int whole = 0;
            if (ReadWholeNumber(j, whole) && std::in_range<N>(whole)) {
                out = static_cast<N>(whole);
                return true;
            }
            ctx.Error(field, "expects a whole number");
        } else {
            float number = 0;
            if (ReadFiniteFloat(j, number)) {
                out = static_cast<N>(number);
                return true;
            }
            ctx.Error(field, "expects a finite number");
        }
        return false;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx, std::string_view field) {
        if (j.is_string()) {
            out = j.get<std::string>();
            return true;
        }
        if (j.is_null()) {
            out.clear();
            return true;
        }
        ctx.Error(field, "expects a text");
        return false;
    }
};

bool ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const nlohmann::json& j, Vec2& out, FieldContext& ctx, std::string_view field) {
        float v[2] = {out.x, out.y};
        if (!ReadFloats(j, v, 2, 2)) {
            ctx.Error(field, "expects [x, y]");
            return false;
        }
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const nlohmann::json& j, Vec3& out, FieldContext& ctx, std::string_view field) {
        float v[3] = {out.x, out.y, out.z};
        if (!ReadFloats(j, v, 2, 3)) {
            ctx.Error(field, "expects [x, y] or [x, y, z]");
            return false;
        }
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const nlohmann::json& j, Color& out);

template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx, std::string_view field) {
        if (!ReadColor(j, out)) {
            ctx.Error(field, "expects a colour [r, g, b, a] or \"#RRGGBBAA\"");
            return false;
        }
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, FieldContext& ctx, std::string_view field) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            const auto& names = EnumNames<E>::Get();
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == s) {
                    out = static_cast<E>(i);
                    return true;
                }
            }
            ctx.Error(field, "has no value named '" + s + "'");
            return false;
        }
        ctx.Error(field, "expects a value name");
        return false;
    }
};

// An object reference: a path ("Canvas/PopUps/PopUpPause") resolved once the whole file exists,
// inactive objects included, or null.
std::string ReferencePath(const nlohmann::json& j, bool& ok);

template <>
struct FieldCodec<Ref<Object>> {
    static bool Read(const nlohmann::json& j, Ref<Object>& out, FieldContext& ctx, std::string_view field);
};

template <class T>
Ref<T> BehaviourRefOf(Object* o);

// A behaviour reference: the path of its object; the field's type says which behaviour.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Behaviour, T>>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx, std::string_view field) {
        bool ok = true;
        std::string path = ReferencePath(j, ok);
        if (!ok) {
            ctx.Error(field, "expects an object path");
            return false;
        }
        out = Ref<T>();
        if (path.empty()) return true;
        Ref<T>* slot = &out;
        ctx.DeferObject(path, std::string(field), [slot, path](Object* o) -> std::string {
            if (!o) return "";
            *slot = BehaviourRefOf<T>(o);
            return *slot ? "" : "object '" + path + "' has no behaviour of the field's type";
        });
        return true;
    }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static bool Read(const nlohmann::json& j, std::vector<M>& out, FieldContext& ctx, std::string_view field) {
        if (!j.is_array()) {
            ctx.Error(field, "expects a list");
            return false;
        }
        // Sized first: deferred references write into the elements, which must not move afterwards.
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ok = FieldCodec<M>::Read(j[i], out[i], ctx, std::string(field) + "[" + std::to_string(i) + "]") && ok;
        }
        return ok;
    }
};

template <class M, size_t N>
struct FieldCodec<std::array<M, N>> {
    static bool Read(const nlohmann::json& j, std::array<M, N>& out, FieldContext& ctx, std::string_view field) {
        if (!j.is_array() || j.size() != N) {
            ctx.Error(field, "expects a list of " + std::to_string(N));
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < N; ++i) {
            ok = FieldCodec<M>::Read(j[i], out[i], ctx, std::string(field) + "[" + std::to_string(i) + "]") && ok;
        }
        return ok;
    }
};

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {
template <class T>
Ref<T> BehaviourRefOf(Object* o) {
    if (T* t = o->Get<T>()) return Ref<T>(std::static_pointer_cast<T>(t->shared_from_this()));
    return Ref<T>();
}
}  // namespace engine
