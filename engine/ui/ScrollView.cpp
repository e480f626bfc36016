#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Velocities below this many units per second count as stopped, so a glide ends instead of creeping.
constexpr float kStopSpeed = 1.0f;
// How strongly a drag past an end is damped (the overshoot shown for an overshoot dragged).
constexpr float kRubberStiffness = 0.55f;

float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A dragged overshoot, damped so that it never exceeds the viewport's size.
float Rubber(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    const float shown = viewSize * (1.0f - 1.0f / (std::fabs(overshoot) * kRubberStiffness / viewSize + 1.0f));
    return overshoot < 0 ? -shown : shown;
}

// A critically damped spring from current towards target that settles in about smoothTime seconds.
float Spring(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

const std::vector<std::string>& EnumNames<ScrollMovement>::Get() {
    static const std::vector<std::string> names{"unrestricted", "elastic", "clamped"};
    return names;
}

void ScrollView::Describe(ClassInfo<ScrollView>& info) {
    info.Field("content", &ScrollView::content_);
    info.Field("viewport", &ScrollView::viewport_);
    info.Field("horizontal", &ScrollView::horizontal_);
    info.Field("vertical", &ScrollView::vertical_);
    info.Field("movementType", &ScrollView::movement_);
    info.Field("elasticity", &ScrollView::elasticity_);
    info.Field("inertia", &ScrollView::inertia_);
    info.Field("decelerationRate", &ScrollView::decelerationRate_);
}

void ScrollView::SetContent(Object* content) {
    content_ = content ? content->GetRef() : Ref<Object>();
    hasPrevious_ = false;
}

Object* ScrollView::Viewport() const {
    Object* v = viewport_.Get();
    return v ? v : &object();
}

void ScrollView::SetViewport(Object* viewport) { viewport_ = viewport ? viewport->GetRef() : Ref<Object>(); }

RectTransform* ScrollView::ContentRect() const {
    Object* content = content_.Get();
    return content ? content->Get<RectTransform>() : nullptr;
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    const RectTransform* rect = ContentRect();
    if (!rect) return {};
    const Object& o = rect->object();
    const Affine2 local = Affine2::FromTRS(o.LocalPosition().XY(), o.LocalRotation(), o.LocalScale().XY());
    const UiRect r = rect->Rect();
    const Vec2 corners[4] = {local.Apply(r.Min()), local.Apply(r.Max()), local.Apply({r.x, r.y + r.height}),
                             local.Apply({r.x + r.width, r.y})};
    Bounds b{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Object* viewport = Viewport();
    const RectTransform* rect = viewport->Get<RectTransform>();
    const RectTransform* content = ContentRect();
    if (!rect || !content) return {};
    const Object* space = content->object().Parent();
    if (space == viewport) return {rect->Rect().Min(), rect->Rect().Max()};
    // The viewport elsewhere in the tree: its world corners seen from the content's parent.
    const Affine2 toSpace = space ? space->WorldMatrix().Inverse() : Affine2{};
    const std::array<Vec2, 4> corners = rect->WorldCorners();
    Bounds b{toSpace.Apply(corners[0]), toSpace.Apply(corners[0])};
    for (const Vec2& c : corners) {
        const Vec2 p = toSpace.Apply(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vec2 ScrollView::OutOfBounds(Vec2 delta) const {
    const RectTransform* rect = ContentRect();
    if (!rect) return {};
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
        float lo = Axis(content.min, axis), hi = Axis(content.max, axis);
        const float viewLo = Axis(view.min, axis), viewHi = Axis(view.max, axis);
        // Content smaller than the viewport stays where its pivot puts it: treat it as viewport-sized.
        const float missing = (viewHi - viewLo) - (hi - lo);
        if (missing > 0) {
            lo -= missing * Axis(rect->Pivot(), axis);
            hi += missing * (1 - Axis(rect->Pivot(), axis));
        }
        if (lo > viewLo) {
            Axis(offset, axis) = viewLo - lo;
        } else if (hi < viewHi) {
            Axis(offset, axis) = viewHi - hi;
        }
    }
    return offset;
}

void ScrollView::MoveContent(Vec2 anchoredPosition) {
    RectTransform* rect = ContentRect();
    if (!rect) return;
    const Vec2 current = rect->AnchoredPosition();
    const Vec2 target{horizontal_ ? anchoredPosition.x : current.x, vertical_ ? anchoredPosition.y : current.y};
    if (target != current) rect->SetAnchoredPosition(target);
}

Vec2 ScrollView::PointerInContentSpace(Vec2 screen) const {
    const Camera* camera = Camera::Main();
    const Vec2 world =
        camera ? camera->ScreenToWorld(screen).XY()
               : Camera::ViewMatrix({0, 0}, Camera::kDefaultOrthographicSize, Screen::Width(), Screen::Height())
                     .Inverse()
                     .Apply(screen);
    const RectTransform* rect = ContentRect();
    const Object* space = rect ? rect->object().Parent() : nullptr;
    return space ? space->InverseTransformPoint(world) : world;
}

Vec2 ScrollView::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vec2 n;
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (Axis(content.max, axis) - Axis(content.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        const float shown = Axis(view.min, axis) - Axis(content.min, axis);
        Axis(n, axis) = range > 0 ? shown / range : (shown > 0 ? 1.0f : 0.0f);
    }
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    RectTransform* rect = ContentRect();
    if (!rect) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float range =
            (Axis(content.max, axis) - Axis(content.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        const float wantedMin = Axis(view.min, axis) - Axis(position, axis) * std::max(0.0f, range);
        Axis(delta, axis) = wantedMin - Axis(content.min, axis);
    }
    MoveContent(rect->AnchoredPosition() + delta);
    velocity_ = {};
}

unsigned ScrollView::PointerKindsHandled() const {
    return PointerDown | PointerBeginDrag | PointerDrag | PointerEndDrag;
}

void ScrollView::OnPointerDown(const PointerEvent&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const RectTransform* rect = ContentRect();
    if (!rect || (!horizontal_ && !vertical_)) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = PointerInContentSpace(event.position);
    contentStart_ = rect->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const RectTransform* rect = ContentRect();
    if (!dragging_ || !rect) return;
    const Vec2 wanted = contentStart_ + (PointerInContentSpace(event.position) - pointerStart_);
    const Vec2 offset = OutOfBounds(wanted - rect->AnchoredPosition());
    Vec2 position = wanted;
    if (movement_ == ScrollMovement::Clamped) {
        position += offset;
    } else if (movement_ == ScrollMovement::Elastic) {
        const Bounds view = ViewBounds();
        const Vec2 viewSize = view.max - view.min;
        for (int axis = 0; axis < 2; ++axis) {
            const float overshoot = -Axis(offset, axis);
            if (overshoot != 0) Axis(position, axis) += -overshoot + Rubber(overshoot, Axis(viewSize, axis));
        }
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnLateUpdate() {
    RectTransform* rect = ContentRect();
    if (!rect) {
        hasPrevious_ = false;
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const Vec2 current = rect->AnchoredPosition();
    const bool movingBefore = !dragging_ && (velocity_ != Vec2{} || OutOfBounds({}) != Vec2{});
    if (dt > 0) {
        const Vec2 offset = OutOfBounds({});
        if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
            Vec2 position = current;
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = Axis(velocity_, axis);
                if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) {
                    speed = 0;
                    continue;
                }
                const float at = Axis(current, axis);
                if (movement_ == ScrollMovement::Elastic && Axis(offset, axis) != 0) {
                    Axis(position, axis) = Spring(at, at + Axis(offset, axis), speed, elasticity_, dt);
                    if (std::fabs(speed) < kStopSpeed) speed = 0;
                } else if (inertia_) {
                    speed *= std::pow(decelerationRate_, dt);
                    if (std::fabs(speed) < kStopSpeed) speed = 0;
                    Axis(position, axis) += speed * dt;
                } else {
                    speed = 0;
                }
            }
            if (movement_ == ScrollMovement::Clamped) position += OutOfBounds(position - current);
            MoveContent(position);
        }
        if (dragging_ && inertia_ && hasPrevious_) {
            // The drag's speed, smoothed over about a tenth of a second, becomes the glide's start.
            const Vec2 measured = (current - previousPosition_) / dt;
            const float blend = std::min(1.0f, dt * 10.0f);
            velocity_ = velocity_ + (measured - velocity_) * blend;
        }
    }
    previousPosition_ = rect->AnchoredPosition();
    hasPrevious_ = true;
    // Gliding on or springing back, the content moves by itself; the frame after it comes to rest
    // is wanted too, for whoever waits for it to stop (a snapping carousel).
    if (movingBefore) RequestNextFrame();
}

}  // namespace engine
