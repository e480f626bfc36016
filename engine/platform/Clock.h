#pragma once
#include <cstdint>
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

// The player's local date and time. Tests and headless runs set a time of their own and move it by
// hand, so nothing that depends on the date ever waits on the real clock.
class Clock {
public:
    // The local time now, or the set time while one is set.
    static DateTime Now();
    // nullopt goes back to the real clock. A set time must be valid (asserted).
    static void SetNow(std::optional<DateTime> now);
    // From now on the clock shows start and runs on from it at the real clock's pace, so a whole run
    // of the app can be put on another day (valid, asserted). SetNow replaces it.
    static void RunFrom(const DateTime& start);
    static bool IsSet();
    // Moves a set time by seconds (negative moves it back); the real clock is not moved.
    static void Advance(int64_t seconds);
};

}  // namespace engine
