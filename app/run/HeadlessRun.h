#pragma once
#include "app/run/RunMode.h"

// A run without a window: the fixed time step, drawn only at its end when a screenshot or the draw
// list asks for it; a bot, the monkey, a tour or a replay may play it, --frames or --seconds bound it.
class HeadlessRun : public RunMode {
public:
    using RunMode::RunMode;
    bool Frame() override;

private:
    bool WriteEnd() override;
};
