#include "engine/ui/ClickBinding.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

bool ReadArgument(const nlohmann::json& j, ClickBinding& out, FieldContext& ctx, const std::string& field) {
    if (j.is_null()) {
        out.argument = {};
    } else if (j.is_boolean()) {
        out.argument = j.get<bool>();
    } else if (int whole = 0; ReadWholeNumber(j, whole)) {
        out.argument = whole;
    } else if (float number = 0; ReadFiniteFloat(j, number)) {
        out.argument = number;
    } else if (j.is_string()) {
        out.argument = j.get<std::string>();
    } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        out.argument = Ref<Object>();
        const std::string path = j["object"].get<std::string>();
        Value* slot = &out.argument;
        ctx.DeferObject(path, field, [slot](Object* o) -> std::string {
            if (o) *slot = o->GetRef();
            return "";
        });
    } else {
        ctx.Error(field, "expects a bool, a number, a text or {\"object\": path}");
        return false;
    }
    return true;
}

}  // namespace

bool FieldCodec<ClickBinding>::Read(const nlohmann::json& j, ClickBinding& out, FieldContext& ctx,
                                    std::string_view field) {
    const std::string name(field);
    if (!j.is_object()) {
        ctx.Error(field, "expects {\"target\": path, \"method\": name}");
        return false;
    }
    auto method = j.find("method");
    if (method == j.end() || !method->is_string() || method->get_ref<const std::string&>().empty()) {
        ctx.Error(field, "needs a \"method\" name");
        return false;
    }
    out.method = method->get<std::string>();
    bool ok = true;
    if (auto target = j.find("target"); target != j.end()) {
        ok = FieldCodec<Ref<Object>>::Read(*target, out.target, ctx, name + ".target");
    } else {
        ctx.Error(field, "needs a \"target\" object path");
        ok = false;
    }
    if (auto argument = j.find("argument"); argument != j.end()) {
        ok = ReadArgument(*argument, out, ctx, name + ".argument") && ok;
    }
    return ok;
}

}  // namespace engine
