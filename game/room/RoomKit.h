#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
}

// What the room's touchable behaviours (items and tools) share: where a finger is in the room, whether
// the first-visit tutorial holds the room, and the glide that carries a thing to its place.
namespace RoomKit {

// Screen points become world points this far in front of the camera, which puts them on the room's
// plane, so distances to the anchors stay flat.
constexpr float kScreenDepth = 100.0f;

// A point of the screen, in pixels, on the room's plane; the origin when there is no main camera.
engine::Vec3 ScreenToRoom(engine::Vec2 screen);
// The engine's current pointer position on the room's plane.
engine::Vec3 PointerInRoom();

// The object layer of the dirt that the tool of slot toolNo (1 to 3) cleans; that tool's drop
// tests only this layer.
std::string DirtLayer(int toolNo);

// The tutorial is running and was never finished: items and tools take only the touch it asks for.
bool TutorialMode();

// Ten steps of 0.02 seconds towards target, then exactly onto it; ends there. A call operator rather
// than a free function: clang's function sanitizer cannot build a free coroutine.
struct GlideTo {
    engine::Sequence operator()(engine::Object& object, engine::Vec3 target) const;
};
inline constexpr GlideTo Glide{};

}  // namespace RoomKit
