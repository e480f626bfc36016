#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/PointerRouting.h"

namespace engine {
namespace {

constexpr float kDragThresholdDesignPixels = 10.0f;
constexpr float kDesignHeight = 1080.0f;
constexpr unsigned kDragKinds = PointerBeginDrag | PointerDrag | PointerEndDrag;
constexpr unsigned kHoverKinds = PointerExit | PointerEnter;

Ref<Object> RefOf(Object* o) { return o ? o->GetRef() : Ref<Object>(); }

}  // namespace

float EventSystem::DragThreshold() const {
    if (thresholdOverride_) return *thresholdOverride_;
    return kDragThresholdDesignPixels * static_cast<float>(Screen::Height()) / kDesignHeight;
}

Vec2 EventSystem::ScreenToWorld(Vec2 screen) {
    if (const Camera* camera = Camera::Main()) return camera->ScreenToWorld(screen).XY();
    // The same view the renderer falls back to without a camera.
    return Camera::ViewMatrix({0, 0}, Camera::kDefaultOrthographicSize, Screen::Width(), Screen::Height())
        .Inverse()
        .Apply(screen);
}

EventSystem::Hit EventSystem::RaycastScreen(Vec2 screen) const {
    const Vec2 point = ScreenToWorld(screen);
    candidates_.clear();
    RenderSystem::CollectPointerCandidates(world(), candidates_);
    // Drawn last is on top; among equals the later one in the walk is.
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const PointerCandidate& a, const PointerCandidate& b) { return b.drawOrder < a.drawOrder; });
    // A collider touched only in the margin its touch area adds around its shape is a near miss: it
    // wins unless a collider below has its own shape under the finger (the thing the player sees
    // there), and among near misses the one whose shape is nearest the finger wins. Whatever else is
    // hit (the user interface) ends the search, as a picture over the room hides what lies under it.
    Hit nearMiss;
    float nearMissDistance = 0;
    for (const PointerCandidate& c : candidates_) {
        if (c.blocked || !c.target || !c.target->IsActiveAndEnabled()) continue;
        if (c.clip && !c.clip->Contains(point)) continue;
        const auto* pickable = dynamic_cast<const Pickable*>(c.target);
        if (!pickable || !pickable->HitTest(point)) continue;
        const auto* collider = dynamic_cast<const Collider2D*>(c.target);
        const float distance = collider ? collider->DistanceToShape(point) : 0.0f;
        if (distance <= 0) {
            if (nearMiss.target && !collider) return nearMiss;
            return {c.target, &c.target->object()};
        }
        if (!nearMiss.target || distance < nearMissDistance) {
            nearMiss = {c.target, &c.target->object()};
            nearMissDistance = distance;
        }
    }
    return nearMiss;
}

Object* EventSystem::Raycast(Vec2 screen) const { return RaycastScreen(screen).object; }

bool EventSystem::IsPointerOverUi() const {
    if (!lastPosition_) return false;
    const Hit hit = RaycastScreen(*lastPosition_);
    return hit.target && !dynamic_cast<const Collider2D*>(hit.target);
}

Object* EventSystem::CurrentPressed() const { return press_ ? press_->pressed.Get() : nullptr; }

PointerEvent EventSystem::MakeEvent(Vec2 position) const {
    PointerEvent event;
    event.position = position;
    event.pressPosition = press_->pressPosition;
    event.delta = position - press_->lastPosition;
    event.pointerId = press_->pointerId;
    event.pressed = press_->pressed.Get();
    event.dragging = press_->dragging;
    return event;
}

void EventSystem::OnInput(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                Down(e);
                break;
            case InputEvent::Kind::PointerMove:
                Move(e);
                break;
            case InputEvent::Kind::PointerUp:
                Up(e);
                break;
            case InputEvent::Kind::Back:
                break;
        }
    }
}

void EventSystem::Down(const InputEvent& e) {
    if (press_) {
        if (press_->pointerId != e.pointerId) return;
        // The same pointer down again: its release was lost (focus change), so that press ends first.
        Cancel(press_->lastPosition);
    }
    lastPosition_ = e.position;
    Object* hit = RaycastScreen(e.position).object;
    Object* down = PointerRouting::HandlerFor(hit, PointerDown);
    Press press;
    press.pointerId = e.pointerId;
    press.pressPosition = press.lastPosition = e.position;
    press.pressed = RefOf(down ? down : hit);
    press.upTarget = RefOf(PointerRouting::HandlerFor(hit, PointerUp));
    press.clickTarget = RefOf(PointerRouting::HandlerFor(hit, PointerClick));
    press.dragTarget = RefOf(PointerRouting::HandlerFor(hit, kDragKinds));
    press.hoverTarget = RefOf(PointerRouting::HandlerFor(hit, kHoverKinds));
    press_ = press;
    PointerRouting::Deliver(down, PointerDown, MakeEvent(e.position));
}

void EventSystem::Move(const InputEvent& e) {
    if (!press_) {
        lastPosition_ = e.position;
        return;
    }
    if (press_->pointerId != e.pointerId) return;
    lastPosition_ = e.position;
    UpdateHover(e.position);
    if (!press_->dragging && press_->dragTarget &&
        Vec2::Distance(e.position, press_->pressPosition) > DragThreshold()) {
        press_->dragging = true;
        const PointerEvent event = MakeEvent(e.position);
        // The drag takes the touch over from a press handler elsewhere (a button in a scroll view).
        if (press_->upTarget && press_->upTarget.Get() != press_->dragTarget.Get()) {
            press_->upSent = true;
            PointerRouting::Deliver(press_->upTarget.Get(), PointerUp, event);
        }
        PointerRouting::Deliver(press_->dragTarget.Get(), PointerBeginDrag, event);
    }
    if (press_->dragging) PointerRouting::Deliver(press_->dragTarget.Get(), PointerDrag, MakeEvent(e.position));
    press_->lastPosition = e.position;
}

void EventSystem::UpdateHover(Vec2 position) {
    Object* hover = press_->hoverTarget.Get();
    if (!hover) return;
    Object* over = RaycastScreen(position).object;
    const bool inside = over && (over == hover || over->IsChildOf(hover));
    if (inside == press_->inside) return;
    press_->inside = inside;
    PointerRouting::Deliver(hover, inside ? PointerEnter : PointerExit, MakeEvent(position));
}

void EventSystem::Up(const InputEvent& e) {
    if (!press_ || press_->pointerId != e.pointerId) return;
    lastPosition_ = e.position;
    const Press press = *press_;
    const PointerEvent event = MakeEvent(e.position);
    // What is under the release is decided before any hook of the release changes the scene.
    bool click = false;
    if (!press.dragging && press.clickTarget) {
        Object* over = RaycastScreen(e.position).object;
        click = PointerRouting::HandlerFor(over, PointerClick) == press.clickTarget.Get();
    }
    // The press is over before the hooks run, so a hook that asks sees nothing held.
    press_.reset();
    if (!press.upSent) PointerRouting::Deliver(press.upTarget.Get(), PointerUp, event);
    if (click) PointerRouting::Deliver(press.clickTarget.Get(), PointerClick, event);
    if (press.dragging) PointerRouting::Deliver(press.dragTarget.Get(), PointerEndDrag, event);
}

void EventSystem::CancelPress() {
    if (press_) Cancel(press_->lastPosition);
}

void EventSystem::Cancel(Vec2 position) {
    const Press press = *press_;
    const PointerEvent event = MakeEvent(position);
    press_.reset();
    if (!press.upSent) PointerRouting::Deliver(press.upTarget.Get(), PointerUp, event);
    if (press.dragging) PointerRouting::Deliver(press.dragTarget.Get(), PointerEndDrag, event);
}

}  // namespace engine
