#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Object;
}

// What the room's touchable behaviours (items and tools) share: where a finger is in the room, whether
// the first-visit tutorial holds the room, the glide that carries a thing to its place and the pose
// over time behind the room's effects.
namespace RoomKit {

// Screen points become world points this far in front of the camera, which puts them on the room's
// plane, so distances to the anchors stay flat.
constexpr float kScreenDepth = 100.0f;

// A point of the screen, in pixels, on the room's plane; the origin when there is no main camera.
engine::Vec3 ScreenToRoom(engine::Vec2 screen);
// The engine's current pointer position on the room's plane.
engine::Vec3 PointerInRoom();

// The parts of the heads-up display over the room, by their names in the room scene, each with what
// the player calls it: nothing the room asks the player to see may lie under them.
struct HudPart {
    const char* name;
    const char* said;
};
inline constexpr std::array<HudPart, 6> kHudParts{{{"TimeDisplay", "the timer"},
                                                   {"TaskCounter", "the task counter"},
                                                   {"ToolBar", "the tool bar"},
                                                   {"btnPause", "the pause button"},
                                                   {"btnMoreOptions", "the more-options button"},
                                                   {"btnHint", "the hint button"}}};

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

// Poses the object for u from 0 towards 1 over length seconds of game time, frame by frame, and ends
// on u = 1 (a pose's rest); it stops early, without the last pose, when the object is gone. The
// room's effects that move or fade a thing over a while are poses: RoomKit::Pose{}(target, 0.3f, ...).
struct Pose {
    engine::Sequence operator()(engine::Ref<engine::Object> target, float length,
                                std::function<void(engine::Object&, float)> pose) const;
};

}  // namespace RoomKit
