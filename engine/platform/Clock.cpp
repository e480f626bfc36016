#include "engine/platform/Clock.h"

#include <cassert>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::optional<DateTime>& SetTime() {
    static std::optional<DateTime> now;
    return now;
}

// Where a running set time began on the steady clock; empty while a set time stands still.
std::optional<std::chrono::steady_clock::time_point>& RunningSince() {
    static std::optional<std::chrono::steady_clock::time_point> since;
    return since;
}

}  // namespace

DateTime Clock::Now() {
    if (SetTime() && RunningSince()) {
        const auto elapsed = std::chrono::steady_clock::now() - *RunningSince();
        return SetTime()->AddSeconds(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    }
    if (SetTime()) return *SetTime();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_sec may be 60 in a leap second; DateTime has no such second.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

void Clock::SetNow(std::optional<DateTime> now) {
    assert(!now || now->IsValid());
    SetTime() = now;
    RunningSince().reset();
}

void Clock::RunFrom(const DateTime& start) {
    assert(start.IsValid());
    SetTime() = start;
    RunningSince() = std::chrono::steady_clock::now();
}

bool Clock::IsSet() { return SetTime().has_value(); }

void Clock::Advance(int64_t seconds) {
    if (SetTime()) SetTime() = SetTime()->AddSeconds(seconds);
}

}  // namespace engine
