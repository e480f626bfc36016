#pragma once
#include "engine/core/FrameSystem.h"

namespace engine {

// Advances every active and enabled Animator of its world once per frame, in hierarchy order, in
// the frame's animation phase: after updates, repeating calls and sequences (so a trigger set there
// shows in the same frame) and before late updates and drawing.
class AnimationSystem : public FrameSystem {
public:
    explicit AnimationSystem(World& world) : FrameSystem(world) {}

    void OnAnimate() override;
};

}  // namespace engine
