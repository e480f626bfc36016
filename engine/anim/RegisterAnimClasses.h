#pragma once

namespace engine {

// Registers the animation module's behaviours ("Animator") for scene files and messages.
void RegisterAnimClasses();

}  // namespace engine
