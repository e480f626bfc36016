#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"

namespace engine {

// The orthographic view of the world: centred on its object's world position, orthographicSize
// world units from the centre to the top edge (5 shows 10 units of height), as wide as the screen's
// shape allows. It does not rotate. Screen pixels have their origin top-left, y down.
class Camera : public Behaviour {
public:
    static constexpr float kDefaultOrthographicSize = 5.0f;

    static void Describe(ClassInfo<Camera>& info);

    // The first active camera tagged "MainCamera" in hierarchy order, else the first active camera; null when none.
    static Camera* Main();

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Vec2 Centre() const;

    // A screen point (for the current Screen size) to the world; z is the camera's z + depth.
    Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // The world rectangle the screen shows.
    WorldRect VisibleRect() const;

    // Maps world units to the pixels of a screen of the given size.
    Affine2 WorldToScreenMatrix(int screenWidth, int screenHeight) const;
    static Affine2 ViewMatrix(Vec2 centre, float orthographicSize, int screenWidth, int screenHeight);

private:
    float orthographicSize_ = kDefaultOrthographicSize;
};

}  // namespace engine
