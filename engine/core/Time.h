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

    // The longest frame that counts: a stall (or a debugger) never jumps the game forward.
    static constexpr float kMaxDelta = 0.1f;
    // Past this a frame's game step would no longer be finite; also refuses NaN.
    static constexpr float kMaxTimeScale = 1e6f;

    static void Reset();
    // Called once at the start of every frame by the world.
    static void BeginFrame(float realDelta, bool appPaused);

private:
    inline static float deltaTime_ = 0;
    inline static float unscaledDeltaTime_ = 0;
    inline static double gameTime_ = 0;
    inline static double realTime_ = 0;
    inline static float timeScale_ = 1;
    inline static std::int64_t frameCount_ = 0;
    inline static ClassLoadValues classLoad_{deltaTime_, unscaledDeltaTime_, gameTime_,
                                             realTime_,  timeScale_,         frameCount_};
};

}  // namespace engine
