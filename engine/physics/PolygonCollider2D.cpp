#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

void PolygonCollider2D::Describe(ClassInfo<PolygonCollider2D>& info) {
    DescribeCommon(info);
    info.Field("points", &PolygonCollider2D::points);
}

std::vector<Vec2> PolygonCollider2D::WorldPoints() const {
    const Affine2 toWorld = ShapeToWorld();
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(toWorld.Apply(p));
    return out;
}

bool PolygonCollider2D::OverlapsCircle(Vec2 centre, float radius) const {
    if (points.size() < 3) return false;
    return geometry2d::PolygonOverlapsCircle(WorldPoints(), centre, radius);
}

bool PolygonCollider2D::ContainsPoint(Vec2 world) const {
    if (points.size() < 3) return false;
    return geometry2d::PolygonContainsPoint(WorldPoints(), world);
}

void PolygonCollider2D::OnStart() {
    if (points.size() < 3) {
        Log::Warning("PolygonCollider2D on '" + object().Name() + "' has " + std::to_string(points.size()) +
                     " points; it needs at least 3 and is never hit");
    }
}

}  // namespace engine
