#pragma once

namespace engine {

class World;

// Advances every active and enabled Animator once per frame, in hierarchy order, in the frame's
// Animate phase: after updates, repeating calls and sequences (so a trigger set there shows in the
// same frame) and before late updates and drawing.
class AnimationSystem {
public:
    // Plugs the animation step into a world's frame; once per world.
    static void Install(World& world);
    // One animation step of the current world (what the installed system runs).
    static void Step(World& world);
};

}  // namespace engine
