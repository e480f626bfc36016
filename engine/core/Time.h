#pragma once
#include <cstdint>

#include "engine/core/ClassLoadValues.h"

namespace engine {

// Float sums of a fixed step land a hair either side of the exact time: a wait or a timer is due
// once the clock is within this of it.
inline constexpr double kTimeEpsilon = 1e-6;

// Frame time of the running world. Game time honours the time scale and stands still while the
// app is in the background; real time does not.
class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static double GameTime() { return gameTime_; }
    static double RealTime() { return realTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale > 0 && scale < kMaxTimeScale ? scale : 0; }
    static std::int64_t FrameCount() { return frameCount_; }
    // The seconds the frame loop slept before this frame because nothing was due (a still screen):
    // the clocks moved on by them before the frame began, unclamped, since no frame was missed, and
    // the frame's own delta does not hold them. Zero while the app is in the background. What
    // counts time by adding up deltas adds this too.
    static float IdleTime() { return idleTime_; }

    // The longest frame that counts: a stall (or a debugger) never jumps the game forward.
    static constexpr float kMaxDelta = 0.1f;
    // Past this a frame's game step would no longer be finite; also refuses NaN.
    static constexpr float kMaxTimeScale = 1e6f;

    static void Reset();
    // Called once at the start of every frame by the world: idleSeconds passes on the clocks
    // first (see IdleTime), then the frame's realDelta, clamped.
    static void BeginFrame(float realDelta, bool appPaused, double idleSeconds = 0);

private:
    inline static float deltaTime_ = 0;
    inline static float unscaledDeltaTime_ = 0;
    inline static double gameTime_ = 0;
    inline static double realTime_ = 0;
    inline static float timeScale_ = 1;
    inline static std::int64_t frameCount_ = 0;
    inline static float idleTime_ = 0;
    inline static ClassLoadValues classLoad_{deltaTime_, unscaledDeltaTime_, gameTime_, realTime_,
                                             timeScale_, frameCount_,        idleTime_};
};

}  // namespace engine
