#pragma once

namespace engine {

// Registers the sound module's behaviours ("AudioSource") for scene files and messages.
void RegisterSoundClasses();

}  // namespace engine
