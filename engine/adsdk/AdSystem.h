#pragma once
#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

// The ad network's part of a world's frame, in its input phase: the network's own step with the
// frame's input (a card on screen takes the touches and the back key), then the delivery of the
// events queued since the last frame, so handlers run before the game's updates.
class AdSystem : public FrameSystem {
public:
    explicit AdSystem(World& world) : FrameSystem(world) {}

    void OnInput(const std::vector<InputEvent>& events) override;
    // At once while events wait or a full-screen ad counts down, else when the network next answers.
    std::optional<double> SecondsToNextChange() const override;
};

}  // namespace engine
