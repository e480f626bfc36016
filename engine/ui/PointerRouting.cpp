#include "engine/ui/PointerRouting.h"

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
namespace {

void Call(Behaviour& b, unsigned kind, const PointerEvent& event) {
    switch (kind) {
        case PointerDown:
            b.OnPointerDown(event);
            break;
        case PointerUp:
            b.OnPointerUp(event);
            break;
        case PointerClick:
            b.OnPointerClick(event);
            break;
        case PointerBeginDrag:
            b.OnBeginDrag(event);
            break;
        case PointerDrag:
            b.OnDrag(event);
            break;
        case PointerEndDrag:
            b.OnEndDrag(event);
            break;
        case PointerExit:
            b.OnPointerExit(event);
            break;
        case PointerEnter:
            b.OnPointerEnter(event);
            break;
        default:
            break;
    }
}

}  // namespace

bool PointerRouting::Handles(const Object& object, unsigned kinds) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& b : object.Behaviours()) {
        if (b->IsActiveAndEnabled() && (b->PointerKindsHandled() & kinds) != 0) return true;
    }
    return false;
}

Object* PointerRouting::HandlerFor(Object* hit, unsigned kinds) {
    for (Object* o = hit; o; o = o->Parent()) {
        if (Handles(*o, kinds)) return o;
    }
    return nullptr;
}

void PointerRouting::Deliver(Object* object, unsigned kind, const PointerEvent& event) {
    if (!object) return;
    // The list as it was when the event came: behaviours a hook adds wait for the next event.
    const std::vector<std::shared_ptr<Behaviour>> behaviours = object->Behaviours();
    for (const auto& b : behaviours) {
        if (!b->IsActiveAndEnabled() || (b->PointerKindsHandled() & kind) == 0) continue;
        Call(*b, kind, event);
    }
}

}  // namespace engine
