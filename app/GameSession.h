#pragma once
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
class RenderTarget;
}

// The world a run plays in, as every run makes it (the executable, the tests, the benchmarks): the
// frame systems installed and the renderer drawing into the run's target. Made after BootGame.
class GameSession {
public:
    // drawEveryFrame is a window's way; a headless run draws only when asked (a screenshot).
    GameSession(engine::RenderTarget* target, bool drawEveryFrame);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts a scene as --scene does: the gameplay stream seeded, the run's persistent objects made
    // (the intro makes them itself), the frame rate shown when asked, then the scene loaded. False
    // when the scene cannot be loaded.
    bool Start(const std::string& scene, std::uint64_t seed, bool showFrameRate = false);

    engine::World& World() { return world_; }
    engine::RenderSystem& Renderer() { return renderer_; }

private:
    engine::World world_;
    engine::RenderSystem& renderer_;  // one of the world's frame systems
};
