#include "engine/anim/RegisterAnimClasses.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"

namespace engine {

void RegisterAnimClasses() { ClassRegistry::Register<Animator>("Animator"); }

}  // namespace engine
