#pragma once
#include <string>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class Behaviour;

// The one optional argument of a named message, a binding or a sequence started by name.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Ref<Object>, Ref<Behaviour>>;

const char* ValueKindName(const Value& value);

}  // namespace engine
