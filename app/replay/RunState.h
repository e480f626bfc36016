#pragma once
#include <string>

// The game as a run leaves it, in one line a replay compares: the screen, the frame and game time,
// the level and its count, the clock, the hints, the rooms open, the coins, and a digest of the
// things on screen a player could touch and where they stand.
std::string RunStateLine(long frames);
