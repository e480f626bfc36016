#include "engine/ui/PointerRouting.h"

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
namespace {

void Call(Behaviour& b, unsigned kind, const PointerEvent& event) {
    switch (kind) {
        case kPointerDown:
            b.OnPointerDown(event);
            break;
        case kPointerUp:
            b.OnPointerUp(event);
            break;
        case kPointerClick:
            b.OnPointerClick(event);
            break;
        case kPointerBeginDrag:
            b.OnBeginDrag(event);
            break;
        case kPointerDrag:
            b.OnDrag(event);
            break;
        case kPointerEndDrag:
            b.OnEndDrag(event);
            break;
        case kPointerExit:
            b.OnPointerExit(event);
            break;
        case kPointerEnter:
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
