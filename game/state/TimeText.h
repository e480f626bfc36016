#pragma once
#include <string>

// A time of play as the game writes it: whole minutes, ":", then the seconds padded to two digits;
// 285 is "4:45", 600 is "10:00", anything below 0 is "0:00". The room's clock and the carousel's best
// times both write it so.
inline std::string TimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}
