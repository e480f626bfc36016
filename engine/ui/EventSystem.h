#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Ref.h"
#include "engine/draw/DrawContext.h"

namespace engine {

class Behaviour;
class Object;
class World;

// Turns the frame's pointer events into behaviour pointer events. For each event it asks the
// render walk for everything that may take the pointer (UI graphics with their raycast target on,
// 2D colliders) and tests them top-most first, skipping those under a group that lets input
// through, those outside their mask and inactive or disabled ones. The first one hit is the target,
// even when nothing handles its events: a full-screen input blocker swallows the touch that way.
//
// One press at a time (events of other pointers are ignored while one is down):
// - press: PointerDown to the hit's handler of that kind; release: PointerUp the same way, from the
//   object first hit, wherever the release is;
// - click: on release, when no drag started and the release is over the same click handler;
// - drag: once the pointer is more than the drag threshold (10 design pixels) away from the press,
//   BeginDrag and then Drag on that move and every later one, EndDrag after PointerUp on release,
//   all to the object that took the drag start; a press whose drag is taken by another object (a
//   scroll view around a button) gets its PointerUp at the drag start instead;
// - leave: PointerExit when the held pointer is no longer over the pressed object, PointerEnter
//   when it comes back.
// Each kind goes to the object hit or its nearest ancestor that handles it (PointerRouting).
// A world's system (world.Add<EventSystem>()), run in its input phase.
class EventSystem : public FrameSystem {
public:
    explicit EventSystem(World& world) : FrameSystem(world) {}

    // Whether the pointer's last position is over a user-interface graphic (not a collider).
    bool IsPointerOverUi() const;
    // The object that took the current press (its PointerDown handler, else the object hit); null
    // while no press is held or it hit nothing.
    Object* CurrentPressed() const;
    bool IsDragging() const { return press_ && press_->dragging; }

    // What a press at this screen point would hit, before bubbling; null when nothing.
    Object* Raycast(Vec2 screen) const;
    static Vec2 ScreenToWorld(Vec2 screen);

    // In screen pixels: 10 design pixels at the screen's height unless a test set its own.
    float DragThreshold() const;
    void SetDragThresholdForTesting(std::optional<float> screenPixels) { thresholdOverride_ = screenPixels; }

    // One frame's input events, in order.
    void OnInput(const std::vector<InputEvent>& events) override;
    // Something now covers the screen (a full-screen ad): the held press ends where it is, with
    // PointerUp and EndDrag and no click, and the rest of that touch goes nowhere.
    void CancelPress();

private:
    struct Hit {
        Behaviour* target = nullptr;
        Object* object = nullptr;
    };
    struct Press {
        int pointerId = 0;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Ref<Object> pressed;
        Ref<Object> upTarget, clickTarget, dragTarget, hoverTarget;
        bool dragging = false;
        bool upSent = false;
        bool inside = true;
    };

    Hit RaycastScreen(Vec2 screen) const;
    PointerEvent MakeEvent(Vec2 position) const;
    void Down(const InputEvent& e);
    void Move(const InputEvent& e);
    void Up(const InputEvent& e);
    void UpdateHover(Vec2 position);
    // Ends a press whose release never came: PointerUp and EndDrag, no click.
    void Cancel(Vec2 position);

    std::optional<Press> press_;
    std::optional<Vec2> lastPosition_;
    std::optional<float> thresholdOverride_;
    mutable std::vector<PointerCandidate> candidates_;
};

}  // namespace engine
