#pragma once
#include <string>

// The game as a run leaves it, in one line a replay compares: the screen, the frame and game time,
// the level and its count, the clock, the hints, the rooms open and the coins.
std::string RunStateLine(long frames);
