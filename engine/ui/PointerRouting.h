#pragma once
#include "engine/core/PointerEvent.h"

namespace engine {

class Object;

// Who takes a pointer event. Each kind of event goes to the object hit, or to its nearest ancestor
// with an active, enabled behaviour that handles that kind, so a click may stay on a button while
// the drag of the same touch goes to the scroll view around it.
class PointerRouting {
public:
    // The nearest object from hit upwards (hit included) that takes any of kinds; null when none.
    static Object* HandlerFor(Object* hit, unsigned kinds);
    // Whether an active, enabled behaviour of object takes any of kinds.
    static bool Handles(const Object& object, unsigned kinds);
    // Runs the hook for kind (one Pointer* bit) on every active, enabled behaviour of object that
    // takes it, in behaviour order. A hook may disable, deactivate or destroy things: each behaviour
    // is checked again right before its call.
    static void Deliver(Object* object, unsigned kind, const PointerEvent& event);
};

}  // namespace engine
