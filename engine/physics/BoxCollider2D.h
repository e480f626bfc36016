#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of size centred on offset. With autoFit the first query fits it to the sprite of the
// object's sprite renderer (size and centre of the sprite as drawn, before the object's transform),
// which is how item templates get a collider that matches their picture.
//
// A finger may need more than the picture: with touchMinimum set, the pointer takes the box widened
// about its centre until each side is at least that long in world units, however the object is
// scaled. Overlap queries (tools, the trash) keep the box itself.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool autoFit = false;
    float touchMinimum = 0;

    static void Describe(ClassInfo<BoxCollider2D>& info);

    // The four corners in world space, counter-clockwise from the bottom-left in local space.
    std::vector<Vec2> WorldCorners() const;
    // The same for the area the pointer takes: the box, or larger with touchMinimum.
    std::vector<Vec2> TouchCorners() const;
    bool IsFitted() const { return fitted_; }

    bool OverlapsCircle(Vec2 centre, float radius) const override;
    bool ContainsPoint(Vec2 world) const override;
    float DistanceToShape(Vec2 world) const override;
    bool HitTest(Vec2 world) const override;
    // Fits to the sprite once one is there; until then the box keeps its written size.
    void PrepareShape() override;

    // Runs before the first frame: fits the box while the template's sprite is the one it was made for.
    void OnStart() override { PrepareShape(); }

private:
    std::vector<Vec2> CornersOf(Vec2 half) const;

    bool fitted_ = false;
};

}  // namespace engine
