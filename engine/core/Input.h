#pragma once
#include <vector>

#include "engine/core/ClassLoadValues.h"
#include "engine/core/Math.h"

namespace engine {

// One raw input happening, in screen pixels (origin top-left, y down, the drawable's pixels).
// The window and injected input (tests, the autoplay bot) feed the same queue.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Back };
    Kind kind = Kind::PointerMove;
    Vec2 position;
    int pointerId = 0;
};

// The primary pointer's state for the current frame and the back key, updated from the queue at
// the start of every frame.
class Input {
public:
    static void Inject(const InputEvent& event);
    static void InjectPointerDown(Vec2 screen) { Inject({InputEvent::Kind::PointerDown, screen, 0}); }
    static void InjectPointerMove(Vec2 screen) { Inject({InputEvent::Kind::PointerMove, screen, 0}); }
    static void InjectPointerUp(Vec2 screen) { Inject({InputEvent::Kind::PointerUp, screen, 0}); }
    static void InjectBack() { Inject({InputEvent::Kind::Back, {}, 0}); }

    // Takes this frame's events and updates the per-frame state; returns the events that count
    // (with multi-touch off, only the first pointer that went down).
    static std::vector<InputEvent> BeginFrame();
    // Whether events wait for the next frame.
    static bool HasPending() { return !queue_.empty(); }
    // The events injected since the last frame began, in order: what the next frame takes.
    static const std::vector<InputEvent>& Pending() { return queue_; }

    static Vec2 PointerPosition() { return position_; }
    static bool PointerWentDown() { return wentDown_; }
    static bool PointerHeld() { return held_; }
    static bool PointerWentUp() { return wentUp_; }
    static bool BackPressed() { return back_; }
    // Something above the game took this frame's back key (a full-screen ad): the game never sees it.
    static void ConsumeBack() { back_ = false; }

    static void SetMultiTouch(bool enabled) { multiTouch_ = enabled; }
    static bool MultiTouch() { return multiTouch_; }

    static void Reset();

private:
    inline static std::vector<InputEvent> queue_;
    inline static Vec2 position_;
    inline static bool wentDown_ = false, held_ = false, wentUp_ = false, back_ = false;
    inline static bool multiTouch_ = true;
    inline static int primaryId_ = -1;
    inline static ClassLoadValues classLoad_{queue_,  position_, wentDown_,   held_,
                                             wentUp_, back_,     multiTouch_, primaryId_};
};

}  // namespace engine
