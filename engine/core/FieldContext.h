#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/ClassRegistryFwd.h"

// What a header needs to declare a field reader of its own type; the readers of the built-in types
// and the JSON library they use are in engine/core/FieldCodec.h, for the sources that read fields.

namespace engine {

class Object;

// What a field reader may ask of the file being read: to report a bad value (one line naming the
// file, the object and the field), and to resolve an object path once the whole file is built.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void Error(std::string_view field, std::string_view message) = 0;
    // assign gets the object at path, or null (after an error line) when there is none, once the
    // whole file is built, and returns what is wrong with it ("" when nothing). It runs after the
    // reader has gone, so it must not hold on to this context.
    virtual void DeferObject(std::string path, std::string field, std::function<std::string(Object*)> assign) = 0;
};

// Reads one field of a scene or template file. Specialise for further field types.
template <class M, class Enable = void>
struct FieldCodec;

}  // namespace engine
