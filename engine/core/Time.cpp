#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Reset() { classLoad_.Restore(); }

void Time::BeginFrame(float realDelta, bool appPaused, double idleSeconds) {
    ++frameCount_;
    // A NaN step passes a clamp unchanged and would spoil every clock from here on.
    const float dt = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0f, kMaxDelta) : 0.0f;
    const double idle = std::isfinite(idleSeconds) ? std::max(0.0, idleSeconds) : 0.0;
    realTime_ += idle + dt;
    if (appPaused) {
        unscaledDeltaTime_ = 0;
        deltaTime_ = 0;
        idleTime_ = 0;
        return;
    }
    idleTime_ = static_cast<float>(idle);
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    gameTime_ += idle * timeScale_ + deltaTime_;
}

}  // namespace engine
