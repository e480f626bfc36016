#include "engine/fx/RegisterFxClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void RegisterFxClasses() { ClassRegistry::Register<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
