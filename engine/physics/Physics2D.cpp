#include "engine/physics/Physics2D.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

void VisitColliders(int layerMask, const std::function<bool(Collider2D&)>& test) {
    if (!World::HasCurrent()) return;
    World::Current().ReadActive([&](Object& o) {
        if (!Physics2D::LayerInMask(o.Layer(), layerMask)) return true;
        for (Collider2D* collider : o.GetAll<Collider2D>()) {
            if (!collider->IsActiveAndEnabled()) continue;
            collider->PrepareShape();
            if (!test(*collider)) return false;
        }
        return true;
    });
}

}  // namespace

bool Physics2D::LayerInMask(int layer, int layerMask) {
    if (layer < 0 || layer >= 32) return false;
    return ((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    VisitColliders(layerMask, [&](Collider2D& c) {
        if (c.OverlapsCircle(centre, radius)) out.push_back(&c);
        return true;
    });
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, int layerMask) {
    Collider2D* found = nullptr;
    VisitColliders(layerMask, [&](Collider2D& c) {
        if (c.OverlapsCircle(centre, radius)) found = &c;
        return found == nullptr;
    });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    VisitColliders(layerMask, [&](Collider2D& c) {
        if (c.ContainsPoint(point)) out.push_back(&c);
        return true;
    });
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    Collider2D* found = nullptr;
    VisitColliders(layerMask, [&](Collider2D& c) {
        if (c.ContainsPoint(point)) found = &c;
        return found == nullptr;
    });
    return found;
}

}  // namespace engine
