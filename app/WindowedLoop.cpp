/*
 * Runs a window's frames and splits the time between them into delta and idle time.
 * WaitForNextFrame plans its sleep from the start time and drawn flag that StepFrame left, and
 * keeps idle seconds in idleBeforeNext_. The following StepFrame takes them out of delta, passes
 * them on apart and clears them, so they count once.
 */
#include "app/WindowedLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

WindowedLoop::WindowedLoop(engine::World& world, engine::Window& window, engine::RenderSystem& renderer,
                           Settings settings)
    : world_(world), window_(window), renderer_(renderer) {
    pacer_.SetRefreshRate(window.RefreshRate());
    pacer_.SetVsync(settings.vsync && !settings.uncapped);
    pacer_.SetUncapped(settings.uncapped);
    renderer_.SetSkipUnchanged(!settings.uncapped && !settings.drawEveryFrame);
    lastStart_ = engine::FramePacer::Now();
}

void WindowedLoop::StepFrame(const std::function<void()>& beforeStep, const StepTimes& stepTimes) {
    window_.PumpEvents(world_);
    if (beforeStep) beforeStep();
    renderer_.SetHidden(window_.Hidden());
    if (window_.TakeRedrawRequest()) renderer_.RequestRedraw();
    const double start = engine::FramePacer::Now();
    // The idle time passes on the clocks apart: the frame's own delta is what a frame at the
    // display's rate would have had, so nothing that starts now begins with a leap.
    float delta = static_cast<float>(start - lastStart_ - idleBeforeNext_);
    // A copy, so stepTimes can replace what the world gets while idleTotal_ adds the measured
    // value. With 5 s since the last start and 4.98 s idle, delta is 0.02.
    double idle = idleBeforeNext_;
    if (stepTimes) stepTimes(delta, idle);
    const std::uint64_t drawnBefore = renderer_.FramesDrawn();
    world_.Step(delta, idle);
    lastDrew_ = renderer_.FramesDrawn() != drawnBefore;
    lastStepSeconds_ = engine::FramePacer::Now() - start;
    // Taken from the start, so this step's own duration counts in the next delta.
    lastStart_ = start;
    idleTotal_ += idleBeforeNext_;
    idleBeforeNext_ = 0;
    ++frames_;
}

void WindowedLoop::WaitForNextFrame(bool everyFrame, std::optional<double> secondsToEnd) {
    engine::FramePacer::Frame frame;
    frame.start = lastStart_;
    frame.drew = lastDrew_;
    frame.hidden = window_.Hidden();
    frame.everyFrame = everyFrame;
    frame.next = world_.NextChangeDue();
    // The earlier time wins: a change due in 8 s with 3 s to the end gives 3.
    if (secondsToEnd && !frame.next.nextFrame)
        frame.next.seconds = std::min(frame.next.seconds.value_or(*secondsToEnd), *secondsToEnd);
    const engine::FramePacer::Wait wait = pacer_.Plan(frame, engine::FramePacer::Now());
    if (wait.wakeOnEvent) {
        const double now = engine::FramePacer::Now();
        window_.WaitForEvent(wait.until ? std::optional<double>(*wait.until - now) : std::nullopt);
        // Only this branch records idle time; the plain sleep below stays in the next delta.
        idleBeforeNext_ = engine::FramePacer::IdleSeconds(wait, engine::FramePacer::Now());
    } else if (wait.until) {
        const double left = *wait.until - engine::FramePacer::Now();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}
