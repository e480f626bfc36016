/*
 * Turns parsed scene and template JSON into detached object trees in two passes. The first walks
 * the entries depth first, making objects, components and children and setting plain fields, while
 * references to other objects are queued. The second runs the queue once the roots are registered,
 * because a path may name an object that comes later in the file. A nested template gets a
 * FileBuild of its own, with its own queue and roots, and is finished before the outer entry
 * applies its overrides. Faulty parts are logged and skipped, but a JSON exception gives up the
 * whole file.
 */
#include "engine/scene/SceneLoader.h"

#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

// Templates may contain templates; a template that (through others) contains itself is cut here.
constexpr int kMaxTemplateDepth = 16;

// A reference waiting for ResolveReferences. holder is not owned and is read again when a fault is
// logged, so the object must outlive the queue.
struct Deferred {
    Object* holder;
    std::string path;
    std::string field;
    // Sets the field and returns the text of a fault, or an empty string when there is none. It
    // must accept null, which it gets when nothing was found at path.
    std::function<std::string(Object*)> assign;
};

class FileBuild;

// What a component's field readers see of the build: their errors gain the file and the object,
// and their object references join the file's queue. It holds plain references and lives for one
// ApplyComponent call.
class ComponentContext : public FieldContext {
public:
    ComponentContext(FileBuild& build, Object& holder) : build_(build), holder_(holder) {}
    void Error(std::string_view field, std::string_view message) override;
    void DeferObject(std::string path, std::string field, std::function<std::string(Object*)> assign) override;

private:
    FileBuild& build_;
    Object& holder_;
};

// One file being built: its objects, the references waiting for the whole file, its errors.
class FileBuild {
public:
    explicit FileBuild(std::string source, int depth = 0) : source_(std::move(source)), depth_(depth) {}

    // Null comes back only for an entry that is not a JSON object. When the template is missing,
    // too deep or not a string, a plain object takes its place and the rest of the entry still
    // applies, so its components and children are kept.
    std::shared_ptr<Object> BuildObject(const nlohmann::json& j, Object* parent) {
        if (!j.is_object()) {
            Log::Warning(source_ + ": an object entry is not a JSON object");
            return nullptr;
        }
        std::shared_ptr<Object> object;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                Log::Warning(source_ + ": field 'template' must be a resource path");
            } else if (depth_ >= kMaxTemplateDepth) {
                // A scene starts at depth 0 and a template it names is built at depth 1. A
                // template containing itself is thus built at depths 1 to 16, and the entry met at
                // depth 16 becomes a plain object.
                Log::Warning(source_ + ": template '" + t->get<std::string>() +
                             "' nests too deep (a template containing itself?)");
            } else {
                object = BuildTemplate(t->get<std::string>(), depth_ + 1);
            }
        }
        // Taken before the fallback object is made, since afterwards the pointer no longer tells a
        // template's object from a new one.
        const bool instance = object != nullptr;
        if (!object) object = std::make_shared<Object>("Object");
        // The child joins its parent before its fields are read, so a fault in one of them can be
        // logged with the object's place in the tree.
        if (parent) parent->AdoptChild(object);
        ApplyObject(j, *object, instance);
        return object;
    }

    void ResolveReferences() {
        for (Deferred& d : deferred_) {
            Object* target = Resolve(d.path);
            if (!target) {
                Log::Warning(source_ + ": object '" + PathOf(*d.holder) + "': field '" + d.field + "': no object at '" +
                             d.path + "'");
            }
            // Runs for a missing target too, with null, so the field's own setter decides what
            // that means.
            const std::string fault = d.assign(target);
            if (!fault.empty())
                Log::Warning(source_ + ": object '" + PathOf(*d.holder) + "': field '" + d.field + "' " + fault);
        }
        deferred_.clear();
    }

    void AddRoot(std::shared_ptr<Object> root) { roots_.push_back(std::move(root)); }
    const std::vector<std::shared_ptr<Object>>& Roots() const { return roots_; }
    const std::string& Source() const { return source_; }
    void Defer(Deferred d) { deferred_.push_back(std::move(d)); }

    // A template file as one detached tree; depth counts the templates it is nested in.
    static std::shared_ptr<Object> BuildTemplate(std::string_view templatePath, int depth) {
        std::shared_ptr<const nlohmann::json> file = Resources::LoadTemplate(templatePath);
        if (!file) return nullptr;
        FileBuild build(Resources::FileFor(Resources::Kind::Template, templatePath).value_or("").string(), depth);
        std::shared_ptr<Object> root = build.BuildObject(*file, nullptr);
        if (!root) return nullptr;
        // Must precede ResolveReferences: the search starts from the roots, and "." means the
        // first of them, here the template's own root. The outer file's references resolve later
        // and so win over the template's for the same field.
        build.AddRoot(root);
        // A template's own references point into the template.
        build.ResolveReferences();
        return root;
    }

private:
    // fromTemplate: o was built by a template, so a child entry named like one of its children
    // overrides that child (at any depth) instead of adding a second one.
    void ApplyObject(const nlohmann::json& j, Object& o, bool fromTemplate) {
        // An absent field leaves the object as it is, which lets an entry override just part of a
        // template. The name goes first so that later log lines use it.
        if (auto v = j.find("name"); v != j.end()) {
            if (v->is_string())
                o.SetName(v->get<std::string>());
            else
                ObjectError(o, "name", "expects a text");
        }
        if (auto v = j.find("tag"); v != j.end()) {
            if (v->is_string())
                o.SetTag(v->get<std::string>());
            else
                ObjectError(o, "tag", "expects a text");
        }
        if (auto v = j.find("layer"); v != j.end()) ApplyLayer(*v, o);
        if (auto v = j.find("active"); v != j.end()) {
            if (v->is_boolean())
                o.SetActive(v->get<bool>());
            else
                ObjectError(o, "active", "expects true or false");
        }
        // The current values fill in what a two-number list leaves out: a template at [1, 2, 5]
        // given "position": [3, 4] ends at [3, 4, 5].
        Vec3 p = o.LocalPosition(), s = o.LocalScale();
        if (auto v = j.find("position"); v != j.end()) {
            float f[3] = {p.x, p.y, p.z};
            if (ReadFloats(*v, f, 2, 3))
                o.SetLocalPosition({f[0], f[1], f[2]});
            else
                ObjectError(o, "position", "expects [x, y] or [x, y, z]");
        }
        if (auto v = j.find("rotation"); v != j.end()) {
            float degrees = 0;
            if (ReadFiniteFloat(*v, degrees))
                o.SetLocalRotation(degrees);
            else
                ObjectError(o, "rotation", "expects degrees");
        }
        if (auto v = j.find("scale"); v != j.end()) {
            float f[3] = {s.x, s.y, s.z};
            float uniform = 0;
            // A single number sets all three axes, so 2 gives [2, 2, 2], whereas [2, 2] keeps the
            // present z.
            if (ReadFiniteFloat(*v, uniform))
                o.SetLocalScale({uniform, uniform, uniform});
            else if (ReadFloats(*v, f, 2, 3))
                o.SetLocalScale({f[0], f[1], f[2]});
            else
                ObjectError(o, "scale", "expects [x, y] or [x, y, z]");
        }
        if (auto v = j.find("components"); v != j.end()) {
            if (!v->is_array())
                ObjectError(o, "components", "expects a list");
            else
                for (const auto& c : *v) ApplyComponent(c, o);
        }
        if (auto v = j.find("children"); v != j.end()) {
            if (!v->is_array())
                ObjectError(o, "children", "expects a list");
            else
                ApplyChildren(*v, o, fromTemplate);
        }
        // "template" was already used by BuildObject and "comment" is ignored; both are listed so
        // that they are not reported. An unknown key costs a log line and nothing else.
        static const char* const known[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                            "scale", "components", "children", "template", "comment"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (!isKnown) ObjectError(o, it.key(), "is not a field of a scene object");
        }
    }

    // For a template with children A and B, the entries A, C, C change A and add two objects named
    // C: the second C does not match the first. If the template has two children of one name, the
    // first takes the override.
    void ApplyChildren(const nlohmann::json& children, Object& o, bool fromTemplate) {
        // Only the template's own children take overrides, not the ones these entries add.
        const std::vector<std::shared_ptr<Object>> own =
            fromTemplate ? o.Children() : std::vector<std::shared_ptr<Object>>{};
        for (const auto& c : children) {
            // Stays null for an entry that is no object or has no text name, which leaves it to
            // BuildObject to log or create.
            Object* overridden = nullptr;
            // An entry that names a template of its own is always a new child.
            if (c.is_object() && !c.contains("template")) {
                if (auto name = c.find("name"); name != c.end() && name->is_string()) {
                    for (const auto& child : own) {
                        if (child->Name() == name->get<std::string>()) {
                            overridden = child.get();
                            break;
                        }
                    }
                }
            }
            if (overridden)
                ApplyObject(c, *overridden, true);
            else
                BuildObject(c, &o);
        }
    }

    void ApplyLayer(const nlohmann::json& v, Object& o) {
        int number = -1;
        // A number outside 0 to kMaxLayers - 1 falls through to the error, as does a name the
        // settings do not know.
        if (ReadWholeNumber(v, number) && number >= 0 && number < ProjectSettings::kMaxLayers) {
            o.SetLayer(number);
        } else if (v.is_string() && ProjectSettings::NameToLayer(v.get<std::string>()) >= 0) {
            o.SetLayer(ProjectSettings::NameToLayer(v.get<std::string>()));
        } else {
            ObjectError(o, "layer", "names no layer of the project settings");
        }
    }

    void ApplyComponent(const nlohmann::json& c, Object& o) {
        // The order of the tests matters: operator[] on a const JSON object requires the key to
        // exist, so contains comes first.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ObjectError(o, "components", "an entry has no \"type\"");
            return;
        }
        const std::string type = c["type"].get<std::string>();
        const ClassDescriptor* d = ClassRegistry::Find(type);
        if (!d) {
            ObjectError(o, "components", "unknown class '" + type + "' (component skipped)");
            return;
        }
        // A template's component of the same class takes the overrides; otherwise a new one is added.
        Behaviour* b = nullptr;
        // Descriptors are compared by address, so a component of a derived class does not match.
        // The search covers whatever the object has by now: a second entry of one type in the same
        // list sets fields on the first one's component.
        for (const auto& existing : o.Behaviours()) {
            if (existing->Descriptor() == d) {
                b = existing.get();
                break;
            }
        }
        if (!b) {
            std::shared_ptr<Behaviour> made = d->factory();
            // The plain pointer is taken before the move and stays usable because the object now
            // holds the component.
            b = made.get();
            o.AttachBehaviour(std::move(made));
        }
        ComponentContext ctx(*this, o);
        // nlohmann::json keeps keys sorted by default, so fields are read in key order, not as
        // written in the file. A reader must not count on another field having been set first.
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type" || it.key() == "comment") continue;
            if (it.key() == "enabled") {
                if (it->is_boolean())
                    b->SetEnabled(it->get<bool>());
                else
                    ObjectError(o, type + ".enabled", "expects true or false");
                continue;
            }
            const ClassDescriptor::FieldReader* read = d->FindField(it.key());
            if (!read) {
                ObjectError(o, type + "." + it.key(), "is not a field of " + type + " (ignored)");
                continue;
            }
            (*read)(*b, *it, ctx);
        }
    }

    // Roots are searched in file order, each parent before its children, and the first match wins.
    // parts are views into path, which must stay alive during the search.
    Object* Resolve(const std::string& path) {
        if (path == ".") return roots_.empty() ? nullptr : roots_.front().get();
        const std::vector<std::string_view> parts = SplitPath(path);
        if (parts.empty()) return nullptr;
        Object* found = nullptr;
        // A std::function because the lambda calls itself; the check on found ends the walk after
        // the first match.
        std::function<void(Object&)> visit = [&](Object& o) {
            if (found) return;
            if (MatchesPath(o, parts)) {
                found = &o;
                return;
            }
            for (const auto& c : o.Children()) visit(*c);
        };
        for (const auto& r : roots_) visit(*r);
        // Outside the file: the objects already loaded (a template naming a scene object).
        if (!found && World::HasCurrent()) found = World::Current().Find(path);
        return found;
    }

    void ObjectError(const Object& o, const std::string& field, const std::string& message) {
        Log::Warning(source_ + ": object '" + PathOf(o) + "': field '" + field + "' " + message);
    }

    friend class ComponentContext;
    std::string source_;
    int depth_ = 0;
    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<Deferred> deferred_;
};

// Defined below FileBuild because the body needs the complete type.
void ComponentContext::Error(std::string_view field, std::string_view message) {
    build_.ObjectError(holder_, std::string(field), std::string(message));
}

void ComponentContext::DeferObject(std::string path, std::string field, std::function<std::string(Object*)> assign) {
    build_.Defer({&holder_, std::move(path), std::move(field), std::move(assign)});
}

}  // namespace

namespace {

std::vector<std::shared_ptr<Object>> BuildSceneUnguarded(const nlohmann::json& file, const std::string& source) {
    FileBuild build(source);
    // A file without the list gives no roots at all, while a bad entry inside the list costs just
    // that entry.
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        Log::Warning(source + ": field 'objects' is missing or not a list");
        return {};
    }
    for (const auto& j : file["objects"]) {
        if (std::shared_ptr<Object> root = build.BuildObject(j, nullptr)) build.AddRoot(std::move(root));
    }
    build.ResolveReferences();
    // Copies the shared pointers, which keep the trees alive once build is gone.
    return build.Roots();
}

std::shared_ptr<Object> BuildTemplateUnguarded(std::string_view templatePath) {
    return FileBuild::BuildTemplate(templatePath, 0);
}

// Every reader above checks a value's type before it takes it; this catches what one still missed, so
// a JSON exception never leaves the loader and the file gives its one fault line.
template <class Build>
auto Guarded(const std::string& source, Build build) -> decltype(build()) {
    try {
        return build();
    } catch (const nlohmann::json::exception& e) {
        // Nested templates have no guard of their own, so an exception in one unwinds to here: the
        // outer file is the one named and dropped, and the caller gets an empty list or null.
        Log::Warning(source + ": a field has a value of the wrong kind (" + e.what() + "); the file is not used");
        return {};
    }
}

}  // namespace

std::vector<std::shared_ptr<Object>> SceneLoader::BuildScene(const nlohmann::json& file, const std::string& source) {
    return Guarded(source, [&] { return BuildSceneUnguarded(file, source); });
}

std::shared_ptr<Object> SceneLoader::BuildTemplate(std::string_view templatePath) {
    return Guarded(std::string(templatePath), [&] { return BuildTemplateUnguarded(templatePath); });
}

Object* Instantiate(std::string_view templatePath, Object* parent) {
    // The tree is complete, with its references resolved, before the world takes it. A failed
    // build returns null without touching the world.
    std::shared_ptr<Object> root = SceneLoader::BuildTemplate(templatePath);
    if (!root) return nullptr;
    return World::Current().Adopt(std::move(root), parent);
}

}  // namespace engine
