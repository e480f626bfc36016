#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/FieldContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class Object;

// One entry of a button's click list: the named message sent to an object, with its argument.
// In a scene file: {"target": "Main Camera", "method": "btnPauseClick", "argument": 3}; the argument
// is optional and may be a bool, a number, a text, or {"object": "path"} for a scene object.
struct ClickBinding {
    Ref<Object> target;
    std::string method;
    Value argument;
};

template <>
struct FieldCodec<ClickBinding> {
    static bool Read(const nlohmann::json& j, ClickBinding& out, FieldContext& ctx, std::string_view field);
};

}  // namespace engine
