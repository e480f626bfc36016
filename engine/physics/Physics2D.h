#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// Queries over every enabled collider on an active object of the loaded scenes whose layer is in
// layerMask (bit 1 << layer). Results come in hierarchy order (scenes first, then persistent
// objects), so the same scene always answers in the same order. Triggers are found too.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, int layerMask = kAllLayers);
    // The first of OverlapCircleAll, or null.
    static Collider2D* OverlapCircle(Vec2 centre, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    // The first of OverlapPointAll, or null.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);

    static bool LayerInMask(int layer, int layerMask);
};

}  // namespace engine
