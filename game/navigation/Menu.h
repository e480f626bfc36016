#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Group;
}  // namespace engine

// The root of one popup panel: plays its opening and closing animations ("tOpen", "tClose") and
// holds the screen's input blocker up from the call until the animation's end event (MenuOpened,
// MenuClosed). The panel goes inactive only when its closing animation ends.
class Menu : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animtor;
    engine::Ref<engine::Group> BlockAll;

    // Runs when created: takes the panel's animator and makes the panel fill its parent.
    void OnCreate() override;
    // Runs before the first frame (popups deactivated at start get it on their first opening).
    void OnStart() override;

    void OpenMenu();
    void CloseMenu();
    // Called by the opening animation's end event.
    void MenuOpened();
    // Called by the closing animation's end event.
    void MenuClosed();
    void ResetObject();
    void DisableObject(std::string name);

    static void Describe(engine::ClassInfo<Menu>& info);

private:
    // The blocker, looked up by its own name when the field is still empty.
    engine::Group* Blocker();
};
