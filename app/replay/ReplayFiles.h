#pragma once
#include <cstdint>
#include <string>

struct Options;

// Where the replays the player did not name go.

// <user data folder>/replays/<date and time>.replay, the folder made: a player's own recording,
// to go with a bug report. Empty when the platform has no such folder.
std::string UserReplayPath();
// tidyrooms-<who played>-seed<N>[-WxH].replay in the working folder (the temporary folder when that
// cannot be written), absolute: the replay of a bot's or the monkey's run that failed.
std::string FaultReplayPath(const Options& o, std::uint64_t seed);
