#include "engine/physics/Collider2D.h"

#include <limits>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"

namespace engine {

float Collider2D::DistanceToShape(Vec2 world) const {
    return ContainsPoint(world) ? 0.0f : std::numeric_limits<float>::infinity();
}

Affine2 Collider2D::ShapeToWorld() const { return object().WorldMatrix() * Affine2{1, 0, 0, 1, offset.x, offset.y}; }

void Collider2D::CollectPick(DrawContext& context) {
    if (!context.candidates || !IsActiveAndEnabled()) return;
    PrepareShape();
    int sortingLayer = 0;
    int order = 0;
    // The collider is touched where its picture is seen, so it takes the picture's place in the
    // drawing order; even a hidden renderer keeps the item's layer while it is dragged or placed.
    if (SortedPicture* picture = object().Get<SortedPicture>()) {
        sortingLayer = picture->PictureSortingLayer();
        order = picture->PictureSortingOrder();
    } else {
        sortingLayer = std::max(ProjectSettings::SortingLayerIndex("Default"), 0);
    }
    PointerCandidate candidate;
    candidate.target = this;
    candidate.drawOrder = context.NextOrder(sortingLayer, order);
    candidate.clip = context.clip;
    candidate.blocked = context.inputBlocked;
    context.candidates->push_back(candidate);
}

}  // namespace engine
