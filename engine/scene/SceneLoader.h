#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// Builds scene objects from the object format shared by scene and template files:
//
//     {"name": "Canvas", "tag": "Untagged", "layer": "UI", "active": true,
//      "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//      "components": [{"type": "MenuManager", "enabled": true, "PopUps": "Canvas/PopUps"}],
//      "children": [ ... ],
//      "template": "Prefabs/Tools/Duster"}   // optional: start from a template, then apply the rest
//
// In an object made from a template, a child entry named like a child the template made overrides
// that child (its fields, components and children, by the same rule) instead of adding one; an entry
// with a template of its own, or a name the template has not, adds a child after the template's.
// A scene file is {"objects": [ ... ]}; a template file is one object. Field references are object
// paths, resolved once the whole file is built (inactive objects included). Every fault is one log
// line naming the file, the object and the field; the faulty part is skipped, never a crash.
class SceneLoader {
public:
    // The detached roots of a scene file; no hook has run yet.
    static std::vector<std::shared_ptr<Object>> BuildScene(const nlohmann::json& file, const std::string& source);
    // The detached root of a template, or null when it cannot be built.
    static std::shared_ptr<Object> BuildTemplate(std::string_view templatePath);
};

// Instantiates a template into the loaded scenes (at the root, or as the last child of parent
// keeping the template's local placement); its created hooks run before this returns.
Object* Instantiate(std::string_view templatePath, Object* parent = nullptr);

}  // namespace engine
