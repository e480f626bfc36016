#include "engine/render/Camera.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

void Camera::Describe(ClassInfo<Camera>& info) {
    // A camera that shows no height shows nothing at all.
    info.Field(
        "orthographicSize", &Camera::orthographicSize_, +[](const float& size) { return size > 0; },
        "expects a number above 0");
}

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    World::Current().ReadActive([&](Object& o) {
        for (Camera* c : o.GetAll<Camera>()) {
            if (!c->Enabled()) continue;
            if (!first) first = c;
            if (o.CompareTag("MainCamera")) {
                tagged = c;
                return false;
            }
        }
        return true;
    });
    return tagged ? tagged : first;
}

void Camera::SetOrthographicSize(float size) {
    if (!(size > 0)) {
        Log::Warning("Camera: orthographic size must be above 0; kept " + std::to_string(orthographicSize_));
        return;
    }
    orthographicSize_ = size;
}

Vec2 Camera::Centre() const { return object().Position().XY(); }

Affine2 Camera::ViewMatrix(Vec2 centre, float orthographicSize, int screenWidth, int screenHeight) {
    const float size = orthographicSize > 0 ? orthographicSize : kDefaultOrthographicSize;
    const float pixelsPerUnit = static_cast<float>(screenHeight) / (2.0f * size);
    // y flips: world y goes up, screen y goes down.
    return {pixelsPerUnit,
            0,
            0,
            -pixelsPerUnit,
            static_cast<float>(screenWidth) * 0.5f - centre.x * pixelsPerUnit,
            static_cast<float>(screenHeight) * 0.5f + centre.y * pixelsPerUnit};
}

Affine2 Camera::WorldToScreenMatrix(int screenWidth, int screenHeight) const {
    return ViewMatrix(Centre(), orthographicSize_, screenWidth, screenHeight);
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const {
    const Vec2 world = WorldToScreenMatrix(Screen::Width(), Screen::Height()).Inverse().Apply(screen);
    return {world, object().Position().z + depth};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return WorldToScreenMatrix(Screen::Width(), Screen::Height()).Apply(world.XY());
}

WorldRect Camera::VisibleRect() const {
    const float height = 2.0f * orthographicSize_;
    const float width = height * Screen::Aspect();
    const Vec2 c = Centre();
    return {c.x - width * 0.5f, c.y - height * 0.5f, width, height};
}

}  // namespace engine
