#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldContext.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

// Reads scene-file fields into a behaviour the way the scene loader does, and keeps what the field
// readers report ("field: message") instead of logging it. Object paths resolve at once through
// the current world.
class FieldRecorder : public engine::FieldContext {
public:
    void Error(std::string_view field, std::string_view message) override {
        errors.push_back(std::string(field) + ": " + std::string(message));
    }
    void DeferObject(std::string path, std::string field, std::function<std::string(engine::Object*)> assign) override {
        engine::Object* o = engine::World::Current().Find(path);
        if (!o) Error(field, "no object '" + path + "'");
        if (const std::string fault = assign(o); !fault.empty()) Error(field, fault);
    }
    // The fields of a JSON object, each by the behaviour's own reader; a name it has none for is an error.
    void Read(engine::Behaviour& b, const std::string& json) {
        const nlohmann::json fields = nlohmann::json::parse(json);
        for (const auto& [name, value] : fields.items()) {
            const engine::ClassDescriptor::FieldReader* reader =
                b.Descriptor() ? b.Descriptor()->FindField(name) : nullptr;
            if (!reader) {
                errors.push_back("unknown field " + name);
                continue;
            }
            (*reader)(b, value, *this);
        }
    }

    std::vector<std::string> errors;
};
