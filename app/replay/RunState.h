#pragma once
#include <string>

// The game as a run leaves it, in one line a replay compares: the screen, the frame and game time,
// the level and its count, the clock, the hints, the rooms open, the coins, and a digest of every
// object on screen and where it stands.
std::string RunStateLine(long frames);
