#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

// A present that waited for the display returns right at its refresh, a hair either side of the
// frame slot: within this the next frame starts at once instead of sleeping for a sliver.
constexpr double kVsyncSlack = 0.002;

}  // namespace

void FramePacer::SetRefreshRate(double hz) { frameSeconds_ = 1.0 / (hz >= 1 && hz <= 1000 ? hz : 60.0); }

FramePacer::Wait FramePacer::Plan(const Frame& frame, double now) const {
    Wait wait;
    wait.frameSlot = std::max(now, frame.start + frameSeconds_);
    if (uncapped_ && !frame.hidden) return wait;
    if (frame.hidden) {
        wait.wakeOnEvent = true;
        return wait;
    }
    if (frame.drew || frame.everyFrame || frame.next.nextFrame) {
        const double slack = frame.drew && vsync_ ? kVsyncSlack : 0.0;
        if (frame.start + frameSeconds_ - slack > now) wait.until = wait.frameSlot;
        return wait;
    }
    // A still screen: nothing before the next scheduled change, never sooner than the next slot.
    wait.wakeOnEvent = true;
    if (frame.next.seconds) wait.until = std::max(wait.frameSlot, now + *frame.next.seconds);
    return wait;
}

double FramePacer::IdleSeconds(const Wait& wait, double woke) {
    if (!wait.wakeOnEvent) return 0;
    const double end = wait.until ? std::min(woke, *wait.until) : woke;
    return std::max(0.0, end - wait.frameSlot);
}

double FramePacer::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
