#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class World;

// A part of the frame that is not a behaviour (input routing, animation, drawing, the ad network):
// made, owned and run by one world, which it is given when made. A world has at most one system
// of each type; they run in the order they were added, each in the phases it overrides.
class FrameSystem {
public:
    explicit FrameSystem(World& world) : world_(&world) {}
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;
    virtual ~FrameSystem() = default;

    World& world() const { return *world_; }

    // Runs first in the frame with its input events (the pointer and the back key), before any update.
    virtual void OnInput(const std::vector<InputEvent>& events) { (void)events; }
    // Runs after the updates, the repeating calls and the sequence step, before the late updates.
    virtual void OnAnimate() {}
    // Runs after the late updates, before the end-of-frame sequences and destruction.
    virtual void OnDraw() {}
    // Runs after every scene load, once the behaviours have heard of it: how a module that owns no
    // behaviour (the renderer and its caches) learns that the screen changed, without the scene
    // loader knowing of it.
    virtual void OnSceneLoaded(const std::string& scene) { (void)scene; }
    // In how many real seconds the system changes the world by itself (an answer it will deliver),
    // asked when a window would sleep; none when only input changes it. What changes every frame
    // asks the world for the next frame instead (World::RequestNextFrame).
    virtual std::optional<double> SecondsToNextChange() const { return std::nullopt; }

private:
    World* world_;
};

}  // namespace engine
