#pragma once
#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A user-interface rectangle laid out in its parent's rectangle (the parent's RectTransform, or the
// canvas): anchors (fractions of the parent's rectangle), a pivot (fraction of its own), the pivot's
// offset from the anchors and the size beyond the anchors' span. It owns its object's local x and y;
// rotation, scale and depth stay free.
//
// Local position and anchored position are two views of one value: a setter here writes the object's
// local position at once (so world positions read right after it are right), and a local position
// written by someone else (an animation, a drag) is taken back as the new anchored position.
class RectTransform : public Behaviour {
public:
    static void Describe(ClassInfo<RectTransform>& info);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Corner offsets: the rectangle's lower-left and upper-right corners relative to their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in this object's local space (the pivot at the origin), in design pixels.
    UiRect Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // Sets the size whatever the anchors: sizeDelta becomes size minus the anchors' span.
    void SetSize(Vec2 size);
    // The rectangle this one is laid out in, in the parent's local space.
    UiRect ParentRect() const;

    // Corners in world units: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> WorldCorners() const;
    // The axis-aligned world box around the corners.
    WorldRect WorldBounds() const;
    bool ContainsWorldPoint(Vec2 world) const;

    // Writes the local position from the parent's rectangle, and lays out the children again when
    // this rectangle changed.
    void Apply();
    // Lays out every rectangle of a subtree, inactive ones included, parents before children.
    static void LayoutTree(Object& root);

    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

    // Runs when the object enters the scene: places it in its parent (and its ancestors first).
    void OnCreate() override;

private:
    // Writes the local position only; true when the rectangle (size or pivot) changed since the last time.
    bool Place() { return PlaceIn(DrivenByCanvas() ? UiRect{} : ParentRect()); }
    // The same, given the parent's rectangle (a walk down the tree knows it already).
    bool PlaceIn(const UiRect& parent);
    // This rectangle laid out in the parent's rectangle.
    UiRect RectIn(const UiRect& parent) const;
    // The rectangle the children of o are laid out in: a root canvas's, o's own, or a point.
    static UiRect RectForChildrenOf(const Object& o);
    static void LayoutSubtree(Object& o, const UiRect& parentRect);
    void AdoptExternalMove();
    UiRect MoveSpace() const;
    Vec2 ReferencePoint(const UiRect& parent) const;
    bool DrivenByCanvas() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};

    bool placed_ = false;
    Vec2 lastWritten_;  // the local x, y this behaviour wrote last
    UiRect lastRect_;
    const Object* placedParent_ = nullptr;
    UiRect placedParentRect_;
    bool rectKnown_ = false;
};

}  // namespace engine
