#pragma once
#include <optional>
#include <string>

namespace engine {
class World;
}

// Everything the engine and the game register before the first scene: the behaviour classes of
// every module, the frame-loop systems of the world.
void RegisterEverything();
void InstallSystems(engine::World& world);
