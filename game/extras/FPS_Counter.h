#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The frame-rate display: the mean of the per-frame rates over each window of updateInterval
// seconds, scaled by the time scale, written into the text of its own object as "59.87 FPS" in
// green (25 and above), yellow (15 to 25) or red (below 15). Works on any screen.
class FPS_Counter : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    engine::Ref<engine::Text> FPS_Text;

    // Runs before the first frame: the first window starts and the display is found.
    void OnStart() override;
    // Runs every frame: counts the frame and, at the end of a window, shows its rate.
    void OnUpdate() override;

    static void Describe(engine::ClassInfo<FPS_Counter>& info);
};
