#pragma once
#include <string>

// Every key the game keeps in the preference store; their kinds, defaults and writers are fixed,
// since a player's stored file must keep working across versions.
namespace PrefKeys {
inline constexpr const char* LastLevel = "LastLevel";                // int, highest room ever unlocked
inline constexpr const char* Tutorial = "TUTORIAL";                  // int, 1 once the tutorial was finished
inline constexpr const char* SoundOn = "SoundOn";                    // int 0/1
inline constexpr const char* MusicOn = "MusicOn";                    // int 0/1
inline constexpr const char* AppStartedNumber = "appStartedNumber";  // int, launches since the rate prompt
inline constexpr const char* AlreadyRated = "alreadyRated";          // int 0/1
inline constexpr const char* LevelReward = "LevelReward";            // int, daily reward progress
inline constexpr const char* VremeQuit = "VremeQuit";                // string, date and time of the last pause or quit
inline constexpr const char* MoneyCount = "MoneyCount";              // int, coins from rewarded videos
inline constexpr const char* RelaxedMode = "RelaxedMode";            // int 0/1, rooms without a countdown
inline constexpr const char* ReducedMotion = "ReducedMotion";        // int 0/1, the room's effects kept still

// The days of the reward calendar: "LevelReward" holds 0 (none yet) to this.
inline constexpr int kRewardDays = 6;

// The stored int, or fallback when it is absent, holds text, or lies outside the key's range (the
// last two also give one log line per key and run), so no damaged store reaches an index or a loop.
// Every int the game reads from the store is read here.
int ReadInt(const char* key, int fallback);
// Adds amount to a counter key (read as ReadInt does, 0 when absent or refused) and writes the sum,
// which stops at the key's top instead of wrapping; returns what was written. Not saved.
int AddToCounter(const char* key, int amount);
// Why the game would not use what is stored under key, for commands that show the store as it is;
// "" when it would, or when nothing is stored there.
std::string Refusal(const std::string& key);
}  // namespace PrefKeys
