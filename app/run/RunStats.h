#pragma once
#include <cstdint>

#include "engine/core/FrameStats.h"
#include "engine/core/Processors.h"

namespace engine {
class RenderSystem;
}

// Each frame's update, draw and present apart, for --frame-stats, then the frames drawn and left
// undrawn and the processor time of the whole process (the renderer's threads too) while they ran.
// The draw runs inside the world's step, so the update is the step's time less the draw's and the
// present's.
struct RunStats {
    engine::FrameStats frame, update, draw, present;
    engine::Processors::TimeUsed processorAtStart = engine::Processors::Used();
    std::uint64_t startCounter;

    RunStats();
    // One frame whose world step took stepSeconds; drew tells whether the step drew (and presented).
    void Frame(double stepSeconds, const engine::RenderSystem& renderer, bool drew);
    // A frame drawn outside the world's step (a headless run's screenshot).
    void ExtraDraw(const engine::RenderSystem& renderer);
    // The lines on standard output; idleSeconds: how long the loop slept with nothing due.
    void Print(const engine::RenderSystem& renderer, double idleSeconds = 0) const;
};
