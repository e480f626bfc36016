#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Reset() { classLoad_.Restore(); }

void Time::BeginFrame(float realDelta, bool appPaused) {
    ++frameCount_;
    // A NaN step passes a clamp unchanged and would spoil every clock from here on.
    const float dt = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0f, kMaxDelta) : 0.0f;
    realTime_ += dt;
    if (appPaused) {
        unscaledDeltaTime_ = 0;
        deltaTime_ = 0;
        return;
    }
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    gameTime_ += deltaTime_;
}

}  // namespace engine
