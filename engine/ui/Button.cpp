#include "engine/ui/Button.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::Describe(ClassInfo<Button>& info) {
    info.Field("interactable", &Button::interactable_);
    info.Field("targetGraphic", &Button::targetGraphic_);
    info.Field("normalColor", &Button::normalColor_);
    info.Field("pressedColor", &Button::pressedColor_);
    info.Field("disabledColor", &Button::disabledColor_);
    info.Field("onClick", &Button::onClick_);
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && IsActiveAndEnabled() && Group::InteractableAt(object()); }

Image* Button::TargetGraphic() const {
    if (Image* image = targetGraphic_.Get()) return image;
    return object().Get<Image>();
}

void Button::SetTargetGraphic(Image* image) {
    if (Image* old = TargetGraphic(); old && old != image) old->SetTint({1, 1, 1, 1});
    targetGraphic_ = image ? Ref<Image>(std::static_pointer_cast<Image>(image->shared_from_this())) : Ref<Image>();
    ApplyTint();
}

void Button::ApplyTint() {
    Image* image = TargetGraphic();
    if (!image) return;
    if (!IsInteractable()) {
        image->SetTint(disabledColor_);
    } else {
        image->SetTint(pressed_ ? pressedColor_ : normalColor_);
    }
}

void Button::InvokeClick() {
    if (!IsInteractable()) return;
    // A receiver may change the list (or destroy the button): send from a copy.
    const std::vector<ClickBinding> bindings = onClick_;
    for (const ClickBinding& binding : bindings) {
        if (Object* target = binding.target.Get()) target->SendMessage(binding.method, binding.argument);
    }
}

unsigned Button::PointerKindsHandled() const { return PointerDown | PointerUp | PointerExit | PointerClick; }

void Button::OnPointerDown(const PointerEvent&) {
    // Remembered even while not interactable: a press may make it interactable (press feedback does).
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) { InvokeClick(); }

void Button::OnCreate() { ApplyTint(); }

void Button::OnDisable() {
    pressed_ = false;
    // A disabled button's look stays with its image, which may still be drawn.
    if (Image* image = TargetGraphic()) image->SetTint(interactable_ ? normalColor_ : disabledColor_);
}

void Button::OnLateUpdate() { ApplyTint(); }

}  // namespace engine
