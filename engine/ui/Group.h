#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/draw/DrawContext.h"

namespace engine {

// Controls a whole subtree of user interface at once: its opacity (multiplied into every graphic
// below), whether its graphics can be hit by the pointer, and whether its buttons react. A group
// that ignores its parents starts afresh from its own values.
//
// The input blocker is a full-screen image under a group: with blocksRaycasts true the image takes
// every touch, with it false touches pass through to what lies below.
class Group : public Behaviour, public DrawScope {
public:
    static void Describe(ClassInfo<Group>& info);

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Whether the groups on an object and its ancestors let its buttons react.
    static bool InteractableAt(const Object& object);

    void EnterScope(DrawContext& context) override;
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
