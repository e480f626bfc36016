#include "game/navigation/ButtonControll.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

using namespace engine;

void ButtonControll::OnStart() {
    anim = BehaviourRefOf<Animator>(&object());
    btn = BehaviourRefOf<Button>(&object());
}

unsigned ButtonControll::PointerKindsHandled() const { return PointerDown | PointerUp | PointerExit; }

void ButtonControll::OnPointerDown(const PointerEvent&) {
    if (!bPointerUp || !btn) return;
    const bool slidOff = changeInteractable && switchedOff_;
    if (!btn->Interactable() && !slidOff) return;
    if (slidOff) btn->SetInteractable(true);
    switchedOff_ = false;
    bPointerIn = true;
    bPointerUp = false;
    SetPressedLook(true);
}

void ButtonControll::OnPointerUp(const PointerEvent&) {
    bPointerIn = false;
    bPointerUp = true;
    SetPressedLook(false);
}

void ButtonControll::OnPointerExit(const PointerEvent&) {
    bPointerIn = false;
    SetPressedLook(false);
    if (!changeInteractable || !btn) return;
    // Lifting the finger outside must not click; what was already switched off is not ours to restore.
    if (btn->Interactable()) switchedOff_ = true;
    btn->SetInteractable(false);
    if (anim) anim->SetTrigger("Highlighted");
}

void ButtonControll::SetPressedLook(bool on) {
    if (anim) anim->SetBool("bPointerIn", on);
}

void ButtonControll::Describe(ClassInfo<ButtonControll>& info) {
    info.Field("changeInteractable", &ButtonControll::changeInteractable);
}
