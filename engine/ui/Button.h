#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

class Image;

// A pressable control: on a click delivered by the event system it sends each of its bindings'
// named messages (a missing receiver is silent). It tints its target image while pressed and
// greys it while it cannot be used: when not interactable, or when a group above forbids it.
class Button : public Behaviour {
public:
    static void Describe(ClassInfo<Button>& info);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable itself, active and enabled, and allowed by every group above it.
    bool IsInteractable() const;

    // The image tinted: the field's, or the image on the button's own object.
    Image* TargetGraphic() const;
    void SetTargetGraphic(Image* image);
    Color NormalColor() const { return normalColor_; }
    void SetNormalColor(Color c) { normalColor_ = c; }
    Color PressedColor() const { return pressedColor_; }
    void SetPressedColor(Color c) { pressedColor_ = c; }
    Color DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(Color c) { disabledColor_ = c; }
    bool Pressed() const { return pressed_; }

    const std::vector<ClickBinding>& Bindings() const { return onClick_; }
    void AddBinding(ClickBinding binding) { onClick_.push_back(std::move(binding)); }
    void ClearBindings() { onClick_.clear(); }
    // Sends every binding's message, in list order, when the button is interactable.
    void InvokeClick();

    unsigned PointerKindsHandled() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    // Runs when the object enters the scene: shows the state it starts in.
    void OnCreate() override;
    // Runs when it stops being active and enabled: a press in progress is forgotten.
    void OnDisable() override;
    // Runs after every frame's updates: the tint follows groups changed by others this frame.
    void OnLateUpdate() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    Ref<Image> targetGraphic_;
    Color normalColor_{1, 1, 1, 1};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.6f, 0.6f, 0.6f, 0.5f};
    std::vector<ClickBinding> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
