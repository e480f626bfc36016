#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"

namespace engine {

// A 2D shape on its object for overlap queries and for the pointer. The shape is written in the
// object's local space (shifted by offset) and follows the object's full world matrix, so rotation,
// uneven scale and shear turn a box into a parallelogram and a circle into an ellipse.
//
// For the pointer it stands where its object's sprite is drawn: the sprite renderer's sorting layer
// and order, or the Default layer at order 0 when the object has none.
class Collider2D : public Behaviour, public Pickable {
public:
    bool isTrigger = false;  // kept for scene files; queries find triggers as well
    Vec2 offset;

    // Local shape space to world.
    Affine2 ShapeToWorld() const;

    virtual bool OverlapsCircle(Vec2 centre, float radius) const = 0;
    virtual bool ContainsPoint(Vec2 world) const = 0;
    // How far the point lies from the shape itself, 0 inside; a shape that cannot tell says 0 inside
    // and infinitely far outside.
    virtual float DistanceToShape(Vec2 world) const;
    // Brings derived data up to date before a query (a box fitted to its sprite).
    virtual void PrepareShape() {}

    // Pickable
    void CollectPick(DrawContext& context) override;
    // Where the pointer takes it: the shape, or a larger touch area around it (BoxCollider2D).
    bool HitTest(Vec2 world) const override { return ContainsPoint(world); }

    // The fields every collider shares, for the Describe of each concrete class.
    template <class T>
    static void DescribeCommon(ClassInfo<T>& info) {
        info.template Field<Vec2>("offset", &T::offset);
        info.template Field<bool>("isTrigger", &T::isTrigger);
    }
};

}  // namespace engine
