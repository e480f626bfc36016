#include "engine/ui/Group.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"

namespace engine {

void Group::Describe(ClassInfo<Group>& info) {
    info.Field("alpha", &Group::alpha_);
    info.Field("interactable", &Group::interactable_);
    info.Field("blocksRaycasts", &Group::blocksRaycasts_);
    info.Field("ignoreParentGroups", &Group::ignoreParentGroups_);
}

bool Group::InteractableAt(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (Group* g : o->GetAll<Group>()) {
            if (!g->Enabled()) continue;
            if (!g->interactable_) return false;
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) return true;
    }
    return true;
}

void Group::EnterScope(DrawContext& context) {
    if (!IsActiveAndEnabled()) return;
    const float alpha = Clamp01(alpha_);
    if (ignoreParentGroups_) {
        context.opacity = alpha;
        context.interactable = interactable_;
        context.inputBlocked = !blocksRaycasts_;
        return;
    }
    context.opacity *= alpha;
    context.interactable = context.interactable && interactable_;
    context.inputBlocked = context.inputBlocked || !blocksRaycasts_;
}

bool Group::SetAnimatedProperty(std::string_view property, float value) {
    if (property != "alpha") return false;
    SetAlpha(value);
    return true;
}

bool Group::GetAnimatedProperty(std::string_view property, float& value) const {
    if (property != "alpha") return false;
    value = alpha_;
    return true;
}

}  // namespace engine
