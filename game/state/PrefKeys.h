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
inline constexpr const char* kLanguage = "Language";                 // string, the chosen language's code ("pt-BR")
// int per room (index room - 1), the player's best time there in seconds of play, written only when
// a win beats it; absent until the room is first won.
inline constexpr const char* kBestTimeKeys[] = {"BestTime1", "BestTime2", "BestTime3", "BestTime4",
                                                "BestTime5", "BestTime6", "BestTime7", "BestTime8"};

// The days of the reward calendar: "LevelReward" holds 0 (none yet) to this.
inline constexpr int kRewardDays = 6;
// The longest best time kept, 99:59: a win that took longer is not recorded.
inline constexpr int kLongestBestTime = 99 * 60 + 59;

// The stored int, or fallback when it is absent, holds text, or lies outside the key's range (the
// last two also give one log line per key and run), so no damaged store reaches an index or a loop.
// Every int the game reads from the store is read here.
int ReadInt(const char* key, int fallback);
// Adds amount to a counter key (read as ReadInt does, 0 when absent or refused) and writes the sum,
// which stops at the key's top instead of wrapping; returns what was written. Not saved.
int AddToCounter(const char* key, int amount);
// The player's best time in room (1 to the room count) in seconds, or 0 when none is stored or what
// is stored is refused.
int ReadBestTime(int room);
// A win of room that took seconds of play: stored when it beats the best time (or there is none yet),
// a win under a second counting as one; true when it was stored. Not saved.
bool RecordBestTime(int room, int seconds);
// The language the player chose in the settings ("es"), or "" when none is stored or what is stored
// is not a language of the game (said once per run).
std::string ReadLanguage();
// Stores the player's choice of language, a code of kLanguages, and saves it.
void StoreLanguage(const std::string& code);
// Why the game would not use what is stored under key, for commands that show the store as it is;
// "" when it would, or when nothing is stored there.
std::string Refusal(const std::string& key);
}  // namespace PrefKeys
