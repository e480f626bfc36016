#pragma once

namespace engine {

// Registers the effects module's behaviours ("ParticleSystem") for scene files and messages.
void RegisterFxClasses();

}  // namespace engine
