#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Object;
}

// Where a finger touches the scene, as the bots and the tests that play by touch work it out: they
// look only at what the screen shows and reach the game through injected pointer input.

// The object at that path when it is active in the scene; nothing otherwise.
engine::Object* FindActive(const std::string& path);
// One design pixel (of the 1920x1080 frame) in screen pixels, as the canvas scales it: distances
// judged on screen shrink with a small or portrait screen.
float DesignPixel();
// The screen point of the object's position through the main camera; nothing without either.
std::optional<engine::Vec2> ScreenPointOf(const engine::Object* o);
// Where a finger presses so that the touch reaches the object (or a child of it): its centre when
// nothing lies on top of it there, else the point of it that shows nearest its centre; nothing when
// it shows nowhere (covered, or no touch reaches it).
std::optional<engine::Vec2> VisiblePointOn(const engine::Object* o);
