#include "engine/core/ClassRegistry.h"

#include <unordered_map>
#include <utility>

#include "engine/core/Behaviour.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<ClassDescriptor>, std::less<>> byName;
    std::unordered_map<std::type_index, ClassDescriptor*> byType;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

const ClassDescriptor::MethodCall* ClassDescriptor::FindMethod(std::string_view n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

const ClassDescriptor::SequenceMaker* ClassDescriptor::FindSequence(std::string_view n) const {
    auto it = sequences.find(n);
    return it == sequences.end() ? nullptr : &it->second;
}

const ClassDescriptor::FieldReader* ClassDescriptor::FindField(std::string_view n) const {
    for (const auto& [fieldName, reader] : fields) {
        if (fieldName == n) return &reader;
    }
    return nullptr;
}

void ClassRegistry::Add(std::string name, std::type_index type, void (*describe)(ClassDescriptor&)) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    // Registering again (a new run of the game in the same process, a test) refreshes the entry in
    // place, so behaviours that already point at it stay valid.
    if (it == r.byName.end()) it = r.byName.emplace(name, std::make_unique<ClassDescriptor>()).first;
    ClassDescriptor& d = *it->second;
    d.name = name;
    d.type = type;
    d.factory = nullptr;
    d.methods.clear();
    d.sequences.clear();
    d.fields.clear();
    d.describe = describe;
    r.byType[type] = &d;
}

const ClassDescriptor* ClassRegistry::Described(ClassDescriptor* d) {
    if (d && d->describe) {
        // Cleared first: a description that inherits looks its base up, never itself.
        auto describe = std::exchange(d->describe, nullptr);
        describe(*d);
    }
    return d;
}

const ClassDescriptor* ClassRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return Described(it == r.byName.end() ? nullptr : it->second.get());
}

const ClassDescriptor* ClassRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return Described(it == r.byType.end() ? nullptr : it->second);
}

std::shared_ptr<Behaviour> ClassRegistry::Create(std::string_view name) {
    const ClassDescriptor* d = Find(name);
    if (!d || !d->factory) return nullptr;
    std::shared_ptr<Behaviour> b = d->factory();
    return b;
}

}  // namespace engine
