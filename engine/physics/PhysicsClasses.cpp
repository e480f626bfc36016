#include "engine/physics/PhysicsClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void RegisterPhysicsClasses() {
    ClassRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ClassRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ClassRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace engine
