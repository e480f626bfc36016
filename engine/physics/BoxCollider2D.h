#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of size centred on offset. With autoFit the first query fits it to the sprite of the
// object's sprite renderer (size and centre of the sprite as drawn, before the object's transform),
// which is how item templates get a collider that matches their picture.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool autoFit = false;

    static void Describe(ClassInfo<BoxCollider2D>& info);

    // The four corners in world space, counter-clockwise from the bottom-left in local space.
    std::vector<Vec2> WorldCorners() const;
    bool IsFitted() const { return fitted_; }

    bool OverlapsCircle(Vec2 centre, float radius) const override;
    bool ContainsPoint(Vec2 world) const override;
    // Fits to the sprite once one is there; until then the box keeps its written size.
    void PrepareShape() override;

    // Runs before the first frame: fits the box while the template's sprite is the one it was made for.
    void OnStart() override { PrepareShape(); }

private:
    bool fitted_ = false;
};

}  // namespace engine
