#pragma once
#include <functional>
#include <optional>

#include "engine/platform/FramePacer.h"

namespace engine {
class RenderSystem;
class Window;
class World;
}  // namespace engine

// The frame loop of a window, as two calls a platform's main loop can make: StepFrame, then
// WaitForNextFrame (a browser, which calls back once per display frame, makes only the first). A
// frame that would show what the screen shows is not drawn; a still screen sleeps until the world's
// next scheduled change or an event, a hidden window until an event.
class WindowedLoop {
public:
    struct Settings {
        bool uncapped = false;        // no waiting and no vsync: every frame drawn as fast as it can be
        bool drawEveryFrame = false;  // skipping off: every frame drawn at the display's rate
        bool vsync = false;           // the renderer's present waits for the display
    };

    WindowedLoop(engine::World& world, engine::Window& window, engine::RenderSystem& renderer, Settings settings);

    // What the world is stepped by: the frame's time and the idle time before it. A replay puts in
    // the recorded ones, a recording takes them; the loop's own clocks keep what it measured.
    using StepTimes = std::function<void(float& delta, double& idleSeconds)>;

    // One frame: the window's events, then beforeStep (a bot's or a tour's touches), then the
    // world's step with the time since the last frame, less the idle time slept in between.
    void StepFrame(const std::function<void()>& beforeStep = {}, const StepTimes& stepTimes = {});
    // Sleeps until the next frame is due; everyFrame keeps frames coming at the display's rate
    // for what acts on every frame from outside the world (a bot), and a still screen wakes by
    // secondsToEnd at the latest (a run bounded in game time).
    void WaitForNextFrame(bool everyFrame = false, std::optional<double> secondsToEnd = std::nullopt);

    long Frames() const { return frames_; }
    // The last step's own time, in seconds, and whether it drew.
    double LastStepSeconds() const { return lastStepSeconds_; }
    bool LastFrameDrew() const { return lastDrew_; }
    // The seconds slept with nothing due, over the whole run.
    double IdleSeconds() const { return idleTotal_; }

private:
    engine::World& world_;
    engine::Window& window_;
    engine::RenderSystem& renderer_;
    engine::FramePacer pacer_;
    double lastStart_ = 0;
    double lastStepSeconds_ = 0;
    double idleBeforeNext_ = 0;
    double idleTotal_ = 0;
    bool lastDrew_ = false;
    long frames_ = 0;
};
