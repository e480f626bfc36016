/*
 * Gathers times frame by frame and prints them with the run's totals. Both clocks start when the
 * object is built, so Print covers all the time since then, sleep included. Draws are sampled
 * apart from steps, so their counts may differ.
 */
#include "app/run/RunStats.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/render/RenderSystem.h"

RunStats::RunStats() : startCounter(SDL_GetPerformanceCounter()) {}

void RunStats::Frame(double stepSeconds, const engine::RenderSystem& renderer, bool drew) {
    frame.Add(stepSeconds);
    // Without a draw the renderer's last times belong to an earlier frame and must not be taken
    // off. With one, a step of 16 ms, a draw of 5 and a present of 8 leave an update of 3.
    const double drawn = drew ? renderer.LastDrawSeconds() + renderer.LastPresentSeconds() : 0.0;
    update.Add(std::max(0.0, stepSeconds - drawn));
    if (drew) ExtraDraw(renderer);
}

void RunStats::ExtraDraw(const engine::RenderSystem& renderer) {
    draw.Add(renderer.LastDrawSeconds());
    present.Add(renderer.LastPresentSeconds());
}

void RunStats::Print(const engine::RenderSystem& renderer, double idleSeconds) const {
    const engine::Processors::TimeUsed now = engine::Processors::Used();
    const double user = now.user - processorAtStart.user, system = now.system - processorAtStart.system;
    // Wall clock time: the processor time adds up over threads and can exceed it.
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - startCounter) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    char frames[160], processor[160];
    std::snprintf(frames, sizeof frames, "frames: %zu stepped, %llu drawn, %llu skipped, %.1f s idle", frame.Count(),
                  static_cast<unsigned long long>(renderer.FramesDrawn()),
                  static_cast<unsigned long long>(renderer.FramesSkipped()), idleSeconds);
    std::snprintf(processor, sizeof processor, "processor: %.3f s (user %.3f s, system %.3f s) in %.3f s",
                  user + system, user, system, elapsed);
    std::cout << frame.Line("frame") << "\n"
              << update.Line("update") << "\n"
              << draw.Line("draw") << "\n"
              << present.Line("present") << "\n"
              << frames << "\n"
              << processor << std::endl;
}
