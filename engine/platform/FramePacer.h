#pragma once
#include <optional>

#include "engine/core/World.h"

namespace engine {

// When a window's next frame comes. While anything moves, frames come at the display's rate: the
// present waits for the display when vsync works, and the pacer waits out the rest of the frame
// when it does not. While nothing is due (a still screen) the loop sleeps until the world's next
// scheduled change or an event, and while the window is hidden until an event alone. Times are
// seconds on one steady clock; the pacer only plans, the loop waits.
class FramePacer {
public:
    // How the frame just stepped went.
    struct Frame {
        double start = 0;         // when it began
        bool drew = false;        // it was drawn and presented
        bool hidden = false;      // the window cannot be seen
        bool everyFrame = false;  // something outside the world acts on every frame (a bot, a tour)
        NextChange next;          // the world's own next change, asked after the step
    };
    // The wait before the next frame: until a time, and for an event too when wakeOnEvent; no
    // time with wakeOnEvent is a wait for an event alone; no time without it is no wait.
    struct Wait {
        std::optional<double> until;
        bool wakeOnEvent = false;
        // When the next frame would come at the display's rate: a wait past it is idle time.
        double frameSlot = 0;
    };

    // Frames per second of the display; one outside 1 to 1000 is taken for 60.
    void SetRefreshRate(double hz);
    double FrameSeconds() const { return frameSeconds_; }
    // Whether the present waits for the display (vsync on, and the renderer honours it).
    void SetVsync(bool vsync) { vsync_ = vsync; }
    // No waiting at all: frames as fast as they can be stepped (to measure a frame's cost).
    void SetUncapped(bool uncapped) { uncapped_ = uncapped; }

    Wait Plan(const Frame& frame, double now) const;
    // The idle time of a wait that ended at woke: the part past the frame slot, up to the planned
    // end. A wait that overran its end (the process stopped, a debugger) is a stall, which the
    // frame's clamped delta takes, not idle time.
    static double IdleSeconds(const Wait& wait, double woke);

    // The seconds of the steady clock the plans use.
    static double Now();

private:
    double frameSeconds_ = 1.0 / 60.0;
    bool vsync_ = false;
    bool uncapped_ = false;
};

}  // namespace engine
