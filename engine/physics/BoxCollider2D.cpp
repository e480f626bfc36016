#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Geometry2D.h"

namespace engine {

void BoxCollider2D::Describe(ClassInfo<BoxCollider2D>& info) {
    DescribeCommon(info);
    info.Field("size", &BoxCollider2D::size);
    info.Field("autoFit", &BoxCollider2D::autoFit);
}

std::vector<Vec2> BoxCollider2D::WorldCorners() const {
    const Affine2 toWorld = ShapeToWorld();
    const Vec2 half = size * 0.5f;
    return {toWorld.Apply({-half.x, -half.y}), toWorld.Apply({half.x, -half.y}), toWorld.Apply({half.x, half.y}),
            toWorld.Apply({-half.x, half.y})};
}

bool BoxCollider2D::OverlapsCircle(Vec2 centre, float radius) const {
    return geometry2d::PolygonOverlapsCircle(WorldCorners(), centre, radius);
}

bool BoxCollider2D::ContainsPoint(Vec2 world) const {
    // A box flattened to a line by a zero scale encloses nothing, but its outline still tells.
    return geometry2d::PolygonOverlapsCircle(WorldCorners(), world, 0.0f);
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
