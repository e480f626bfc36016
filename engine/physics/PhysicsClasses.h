#pragma once

namespace engine {

// Registers BoxCollider2D, CircleCollider2D and PolygonCollider2D by class name for scene files.
// Safe to call more than once.
void RegisterPhysicsClasses();

}  // namespace engine
