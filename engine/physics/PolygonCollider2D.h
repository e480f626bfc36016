#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A closed outline through points (local space, shifted by offset), concave outlines included.
// Fewer than three points enclose nothing: such a collider is never hit.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Describe(ClassInfo<PolygonCollider2D>& info);

    std::vector<Vec2> WorldPoints() const;

    bool OverlapsCircle(Vec2 centre, float radius) const override;
    bool ContainsPoint(Vec2 world) const override;

    // Runs before the first frame: names a collider whose outline can never be hit.
    void OnStart() override;
};

}  // namespace engine
