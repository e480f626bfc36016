#include "engine/physics/CircleCollider2D.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

void CircleCollider2D::Describe(ClassInfo<CircleCollider2D>& info) {
    DescribeCommon(info);
    info.Field("radius", &CircleCollider2D::radius);
}

bool CircleCollider2D::OverlapsCircle(Vec2 centre, float queryRadius) const {
    return geometry2d::EllipseOverlapsCircle(ShapeToWorld(), radius, centre, queryRadius);
}

bool CircleCollider2D::ContainsPoint(Vec2 world) const {
    return geometry2d::EllipseContainsPoint(ShapeToWorld(), radius, world);
}

}  // namespace engine
