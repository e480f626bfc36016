#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// A switch of the settings panel for one way of playing (PlayMode): a tap flips and stores it, and
// the mark over the button's icon shows while it is on. The relaxed switch is captioned "Timer" and
// its mark crosses the clock out, the way the sound switches' marks cross out what is switched off;
// the reduced-motion switch is captioned "Motion" and its mark crosses out a sparkle.
class PlayModeSwitch : public engine::Behaviour {
public:
    std::string choice;  // "Relaxed" or "ReducedMotion"
    engine::Ref<engine::Object> offMark;

    // Runs each time the panel is shown: the mark follows the switch, which a run option may have set.
    void OnEnable() override;
    void Toggle();

    static void Describe(engine::ClassInfo<PlayModeSwitch>& info);

private:
    void ShowMark() const;
};
