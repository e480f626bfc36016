#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::Describe(ClassInfo<RectTransform>& info) {
    info.Field("anchorMin", &RectTransform::anchorMin_);
    info.Field("anchorMax", &RectTransform::anchorMax_);
    info.Field("pivot", &RectTransform::pivot_);
    info.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    info.Field("sizeDelta", &RectTransform::sizeDelta_);
}

bool RectTransform::DrivenByCanvas() const {
    const Canvas* canvas = object().Get<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

UiRect RectTransform::RectForChildrenOf(const Object& o) {
    if (const Canvas* canvas = o.Get<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->Rect();
    if (const RectTransform* rect = o.Get<RectTransform>()) return rect->Rect();
    // A parent without a rectangle: a point at its origin, so the anchored position is the local one.
    return {};
}

UiRect RectTransform::ParentRect() const {
    const Object* parent = object().Parent();
    return parent ? RectForChildrenOf(*parent) : UiRect{};
}

Vec2 RectTransform::ReferencePoint(const UiRect& parent) const {
    const Vec2 lo = parent.PointAt(anchorMin_);
    const Vec2 hi = parent.PointAt(anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

UiRect RectTransform::Rect() const {
    if (DrivenByCanvas()) return object().Get<Canvas>()->Rect();
    return RectIn(ParentRect());
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    const Vec2 span = Mul(parent.Size(), anchorMax_ - anchorMin_);
    const Vec2 size = span + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchoredPosition() const {
    if (placed_ && !DrivenByCanvas()) {
        const Vec3 local = object().LocalPosition();
        if (local.x != lastWritten_.x || local.y != lastWritten_.y || object().Parent() != placedParent_)
            return local.XY() - ReferencePoint(MoveSpace());
    }
    return anchoredPosition_;
}

UiRect RectTransform::MoveSpace() const {
    // A move made since the last placement was made against the parent's rectangle of that time,
    // unless the object changed parents meanwhile (its local position is then the new parent's).
    return object().Parent() == placedParent_ ? placedParentRect_ : ParentRect();
}

void RectTransform::AdoptExternalMove() {
    if (!placed_) return;
    const Vec3 local = object().LocalPosition();
    // A new parent makes the local position a new place even when its numbers did not change.
    if (local.x == lastWritten_.x && local.y == lastWritten_.y && object().Parent() == placedParent_) return;
    anchoredPosition_ = local.XY() - ReferencePoint(MoveSpace());
}

bool RectTransform::PlaceIn(const UiRect& parent) {
    if (DrivenByCanvas()) {
        const UiRect rect = Rect();
        const bool changed = !rectKnown_ || rect != lastRect_;
        lastRect_ = rect;
        rectKnown_ = true;
        return changed;
    }
    AdoptExternalMove();
    placedParent_ = object().Parent();
    placedParentRect_ = parent;
    const Vec2 target = ReferencePoint(parent) + anchoredPosition_;
    const Vec3 local = object().LocalPosition();
    if (local.x != target.x || local.y != target.y) object().SetLocalPosition({target, local.z});
    // Read back rather than keep target: the transform is the judge of what was written.
    lastWritten_ = object().LocalPosition().XY();
    placed_ = true;
    const UiRect rect = RectIn(parent);
    const bool changed = !rectKnown_ || rect != lastRect_;
    lastRect_ = rect;
    rectKnown_ = true;
    return changed;
}

void RectTransform::Apply() {
    if (!Place()) return;
    // Only a changed rectangle moves the children; copy the list, a child may be re-parented meanwhile.
    const std::vector<std::shared_ptr<Object>> children = object().Children();
    for (const auto& child : children) {
        if (RectTransform* rect = child->Get<RectTransform>()) {
            rect->Apply();
        } else {
            LayoutTree(*child);
        }
    }
}

void RectTransform::LayoutTree(Object& root) {
    const Object* parent = root.Parent();
    LayoutSubtree(root, parent ? RectForChildrenOf(*parent) : UiRect{});
}

// Each rectangle is placed once, in the rectangle its parent was just given: no rectangle is
// worked out again from the canvas down for every object of a deep tree.
void RectTransform::LayoutSubtree(Object& o, const UiRect& parentRect) {
    UiRect forChildren;
    if (RectTransform* rect = o.Get<RectTransform>()) {
        rect->PlaceIn(rect->DrivenByCanvas() ? UiRect{} : parentRect);
        forChildren = rect->lastRect_;
    } else {
        forChildren = RectForChildrenOf(o);
    }
    const std::vector<std::shared_ptr<Object>> children = o.Children();
    for (const auto& child : children) LayoutSubtree(*child, forChildren);
}

void RectTransform::OnCreate() {
    // Ancestors first: a rectangle's world position needs its parents' places.
    std::vector<RectTransform*> chain;
    for (Object* o = object().Parent(); o; o = o->Parent()) {
        RectTransform* rect = o->Get<RectTransform>();
        if (!rect) break;
        chain.push_back(rect);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Place();
    Apply();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    AdoptExternalMove();
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    AdoptExternalMove();
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    AdoptExternalMove();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(Vec2 v) {
    AdoptExternalMove();
    pivot_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    // The value just set wins over any local move made since the last placement.
    if (placed_) lastWritten_ = object().LocalPosition().XY();
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    AdoptExternalMove();
    sizeDelta_ = v;
    Apply();
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 span = Mul(ParentRect().Size(), anchorMax_ - anchorMin_);
    SetSizeDelta(size - span);
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower-left corner only: the size grows by what the corner moved, and the pivot
    // follows by its share of the growth.
    const Vec2 shift = v - OffsetMin();
    const Vec2 position = AnchoredPosition() + Mul(shift, Vec2{1, 1} - pivot_);
    sizeDelta_ = sizeDelta_ - shift;
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 shift = v - OffsetMax();
    const Vec2 position = AnchoredPosition() + Mul(shift, pivot_);
    sizeDelta_ = sizeDelta_ + shift;
    SetAnchoredPosition(position);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const UiRect r = Rect();
    const Affine2& m = object().WorldMatrix();
    return {m.Apply(r.Min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.Max()), m.Apply({r.x + r.width, r.y})};
}

WorldRect RectTransform::WorldBounds() const {
    const std::array<Vec2, 4> c = WorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Affine2& m = object().WorldMatrix();
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    return Rect().Contains(m.Inverse().Apply(world));
}

bool RectTransform::SetAnimatedProperty(std::string_view property, float value) {
    Vec2 position = AnchoredPosition();
    Vec2 size = sizeDelta_;
    if (property == "anchoredPosition.x") {
        position.x = value;
    } else if (property == "anchoredPosition.y") {
        position.y = value;
    } else if (property == "sizeDelta.x") {
        size.x = value;
    } else if (property == "sizeDelta.y") {
        size.y = value;
    } else {
        return false;
    }
    if (size != sizeDelta_) {
        SetSizeDelta(size);
    } else {
        SetAnchoredPosition(position);
    }
    return true;
}

bool RectTransform::GetAnimatedProperty(std::string_view property, float& value) const {
    if (property == "anchoredPosition.x") {
        value = AnchoredPosition().x;
    } else if (property == "anchoredPosition.y") {
        value = AnchoredPosition().y;
    } else if (property == "sizeDelta.x") {
        value = sizeDelta_.x;
    } else if (property == "sizeDelta.y") {
        value = sizeDelta_.y;
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
