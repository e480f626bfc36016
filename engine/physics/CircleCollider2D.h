#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A disc of radius about offset; through an uneven scale or shear it becomes an ellipse.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Describe(ClassInfo<CircleCollider2D>& info);

    bool OverlapsCircle(Vec2 centre, float queryRadius) const override;
    bool ContainsPoint(Vec2 world) const override;
};

}  // namespace engine
