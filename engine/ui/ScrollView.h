#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class RectTransform;

// How the content may leave the viewport: freely, springing back after a drag past an end, or not at all.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<ScrollMovement> {
    static const std::vector<std::string>& Get();
};

// Scrolls a content rectangle inside a viewport by dragging, with inertia after the release and an
// elastic pull back when the content is dragged past an end. Positions and velocity are in the
// space of the content's parent (design pixels when nothing is scaled), along the enabled axes only.
// The velocity decays by decelerationRate per second (0.135 keeps 13.5 % after one second).
class ScrollView : public Behaviour {
public:
    static void Describe(ClassInfo<ScrollView>& info);

    Object* Content() const { return content_.Get(); }
    void SetContent(Object* content);
    // The viewport: the field's object, or this behaviour's own object when the field is empty.
    Object* Viewport() const;
    void SetViewport(Object* viewport);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    ScrollMovement Movement() const { return movement_; }
    void SetMovement(ScrollMovement movement) { movement_ = movement; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = Clamp01(rate); }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    unsigned PointerKindsHandled() const override;
    // A press stops a glide at once, so a tap holds the list still.
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    // Runs after every frame's updates: glides on, springs back, and measures the drag's velocity.
    void OnLateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    RectTransform* ContentRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to cover the viewport (or stay inside it when smaller), were it moved by delta.
    Vec2 OutOfBounds(Vec2 delta) const;
    Vec2 PointerInContentSpace(Vec2 screen) const;
    void MoveContent(Vec2 anchoredPosition);

    Ref<Object> content_;
    Ref<Object> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovement movement_ = ScrollMovement::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace engine
