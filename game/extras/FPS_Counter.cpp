#include "game/extras/FPS_Counter.h"

#include <cstdio>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

void FPS_Counter::OnStart() {
    timeleft = updateInterval;
    FPS_Text = BehaviourRefOf<Text>(&object());
}

void FPS_Counter::OnUpdate() {
    // A rate is measured over frames that come: the counter keeps them coming at the display's pace.
    RequestNextFrame();
    const float dt = Time::DeltaTime();
    timeleft -= dt;
    // A frame of no game time (the time scale at 0) has no rate of its own.
    if (dt > 0) accum += Time::TimeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    const float fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
    if (FPS_Text) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(fps));
        FPS_Text->SetText(text);
        if (fps < 15)
            FPS_Text->SetColor({1, 0, 0, 1});
        else if (fps < 25)
            FPS_Text->SetColor({1, 0.92f, 0.016f, 1});
        else
            FPS_Text->SetColor({0, 1, 0, 1});
    }
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

void FPS_Counter::Describe(ClassInfo<FPS_Counter>& info) { info.Field("updateInterval", &FPS_Counter::updateInterval); }
