#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

void BoxCollider2D::Describe(ClassInfo<BoxCollider2D>& info) {
    DescribeCommon(info);
    info.Field("size", &BoxCollider2D::size);
    info.Field("autoFit", &BoxCollider2D::autoFit);
    info.Field("touchMinimum", &BoxCollider2D::touchMinimum);
}

std::vector<Vec2> BoxCollider2D::CornersOf(Vec2 half) const {
    const Affine2 toWorld = ShapeToWorld();
    return {toWorld.Apply({-half.x, -half.y}), toWorld.Apply({half.x, -half.y}), toWorld.Apply({half.x, half.y}),
            toWorld.Apply({-half.x, half.y})};
}

std::vector<Vec2> BoxCollider2D::WorldCorners() const { return CornersOf(size * 0.5f); }

std::vector<Vec2> BoxCollider2D::TouchCorners() const {
    Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    if (touchMinimum > 0) {
        // World length of one local unit along each side of the box; a side flattened to nothing
        // stays nothing, as the object is not there to touch.
        const Affine2 toWorld = ShapeToWorld();
        const float alongX = std::hypot(toWorld.a, toWorld.b), alongY = std::hypot(toWorld.c, toWorld.d);
        if (alongX > 0) half.x = std::max(half.x, touchMinimum * 0.5f / alongX);
        if (alongY > 0) half.y = std::max(half.y, touchMinimum * 0.5f / alongY);
    }
    return CornersOf(half);
}

bool BoxCollider2D::OverlapsCircle(Vec2 centre, float radius) const {
    return geometry2d::PolygonOverlapsCircle(WorldCorners(), centre, radius);
}

bool BoxCollider2D::ContainsPoint(Vec2 world) const {
    // A box flattened to a line by a zero scale encloses nothing, but its outline still tells.
    return geometry2d::PolygonOverlapsCircle(WorldCorners(), world, 0.0f);
}

float BoxCollider2D::DistanceToShape(Vec2 world) const {
    const std::vector<Vec2> corners = WorldCorners();
    if (geometry2d::PolygonOverlapsCircle(corners, world, 0.0f)) return 0;
    float nearest = geometry2d::SegmentDistance(corners.back(), corners.front(), world);
    for (size_t i = 1; i < corners.size(); ++i)
        nearest = std::min(nearest, geometry2d::SegmentDistance(corners[i - 1], corners[i], world));
    return nearest;
}

bool BoxCollider2D::HitTest(Vec2 world) const {
    if (touchMinimum <= 0) return ContainsPoint(world);
    return geometry2d::PolygonOverlapsCircle(TouchCorners(), world, 0.0f);
}

void BoxCollider2D::PrepareShape() {
    if (!autoFit || fitted_) return;
    const SortedPicture* picture = object().Get<SortedPicture>();
    const std::optional<WorldRect> bounds = picture ? picture->PictureLocalBounds() : std::nullopt;
    if (!bounds) return;
    // Flipping swaps the picture inside the same rectangle, so it does not move the box.
    const WorldRect local = *bounds;
    size = {local.width, local.height};
    offset = {local.x + local.width * 0.5f, local.y + local.height * 0.5f};
    fitted_ = true;
}

}  // namespace engine
