/*
 * Ties the AudioSource type to its registry name once the function is called.
 */
#include "engine/sound/RegisterSoundClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/sound/AudioSource.h"

namespace engine {

void RegisterSoundClasses() { ClassRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
