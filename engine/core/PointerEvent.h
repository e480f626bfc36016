#pragma once
#include "engine/core/Math.h"

namespace engine {

class Object;

// What a behaviour learns of one pointer event, in screen pixels (origin top-left, y down).
struct PointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event of this press
    int pointerId = 0;
    Object* pressed = nullptr;  // the object that got the press, if any
    bool dragging = false;
};

}  // namespace engine
