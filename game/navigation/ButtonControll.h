#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

// Press feedback of a menu button, beside its Button and its animator: the pressed look
// ("bPointerIn") while the finger is on it, and, with changeInteractable, a press that slides off is
// cancelled by making the button not interactable until the next press. A button the game itself
// made not interactable (a locked room) stays so: only what this behaviour switched off comes back on.
class ButtonControll : public engine::Behaviour {
public:
    bool changeInteractable = true;
    bool bPointerIn = false;
    bool bPointerUp = true;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> btn;

    // Runs before the first frame: the animator and the button of its own object.
    void OnStart() override;

    unsigned PointerKindsHandled() const override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

    static void Describe(engine::ClassInfo<ButtonControll>& info);

private:
    void SetPressedLook(bool on);
    bool switchedOff_ = false;  // the button is not interactable because a press slid off it
};
