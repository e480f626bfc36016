/*
 * Stands between the preference store and the game: an int read here is checked against its key's
 * range, and one that fails is logged once and replaced by the caller's fallback. IntProblem
 * judges for both ReadInt, which acts on the reason, and Refusal, which only returns it, so a
 * report agrees with what the game uses. Counters and best times are set without a save, while
 * StoreLanguage saves at once.
 */
#include "game/state/PrefKeys.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/GameStatics.h"
#include "game/state/Language.h"
#include "game/state/Rooms.h"

namespace PrefKeys {
namespace {

// Both ends are allowed values: a LevelReward of 0 or 6 passes, 7 is refused.
struct IntRange {
    const char* key;
    int min;
    int max;
};

// The values each int key may hold; anything else in a store is damage or another version's. The two
// counters (launches, coins) have no natural end: they stop at INT_MAX, and AddToCounter keeps them there.
// clang-format off
constexpr IntRange kRanges[] = {
    {LastLevel, 1, kRoomCount},
    {Tutorial, 0, 1},
    {SoundOn, 0, 1},
    {MusicOn, 0, 1},
    {AppStartedNumber, 0, INT_MAX},
    {AlreadyRated, 0, 1},
    {LevelReward, 0, kRewardDays},
    {MoneyCount, 0, INT_MAX},
    {RelaxedMode, 0, 1},
    {ReducedMotion, 0, 1},
    {kBestTimeKeys[0], 1, kLongestBestTime},
    {kBestTimeKeys[1], 1, kLongestBestTime},
    {kBestTimeKeys[2], 1, kLongestBestTime},
    {kBestTimeKeys[3], 1, kLongestBestTime},
    {kBestTimeKeys[4], 1, kLongestBestTime},
    {kBestTimeKeys[5], 1, kLongestBestTime},
    {kBestTimeKeys[6], 1, kLongestBestTime},
    {kBestTimeKeys[7], 1, kLongestBestTime},
};
// clang-format on
static_assert(std::size(kBestTimeKeys) == kRoomCount, "one best time per room");

// The keys whose damage has had its line in this run.
std::set<std::string, std::less<>> told;
engine::ClassLoadValues classLoad{GameStatics(), told};

// One line per key and run: a damaged value is read again and again.
void Complain(const char* key, const std::string& stored, const std::string& why, int fallback) {
    // The insert looks up and marks in one step; its second is false when the key was already
    // there.
    if (!told.insert(key).second) return;
    engine::Log::Line(std::string("preferences: \"") + key + "\" holds " + stored + ", " + why + "; " +
                      std::to_string(fallback) + " is used");
}

const IntRange* FindRange(std::string_view key) {
    for (const IntRange& range : kRanges) {
        // A string_view compares the text, not the pointer, so a key typed on a command line is
        // found as well as the constants.
        if (range.key == key) return &range;
    }
    return nullptr;
}

const IntRange& RangeOf(const char* key) {
    if (const IntRange* range = FindRange(key)) return *range;
    assert(!"not an int key of the game");
    static constexpr IntRange kAny{"", INT_MIN, INT_MAX};
    return kAny;
}

// Why the int stored under range's key is not used ("" when it is, with value set); stored says what it
// holds. Read as stored: a value past the int range is damage too, not a quiet fallback.
std::string IntProblem(const IntRange& range, long long& value, std::string& stored) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if (store.KindOf(range.key) != engine::PreferenceStore::ValueKind::Integer) {
        stored = "'" + store.StoredText(range.key) + "'";
        return "not a whole number";
    }
    // Read in 64 bits so that a large value can't wrap into range: 4294967304 cut to 32 bits would
    // be 8, a valid LastLevel.
    value = store.GetInt64(range.key);
    stored = std::to_string(value);
    if (value >= range.min && value <= range.max) return "";
    return "outside " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

}  // namespace

int ReadInt(const char* key, int fallback) {
    // Checked first because IntProblem would call an absent value "not a whole number", and a new
    // store would then log a line for keys never written.
    if (engine::PreferenceStore::Current().KindOf(key) == engine::PreferenceStore::ValueKind::Absent) return fallback;
    long long value = 0;
    std::string stored;
    if (const std::string why = IntProblem(RangeOf(key), value, stored); !why.empty()) {
        Complain(key, stored, why, fallback);
        return fallback;
    }
    // The cast loses nothing, as the value has passed a range whose ends are ints.
    return static_cast<int>(value);
}

std::string Refusal(const std::string& key) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const engine::PreferenceStore::ValueKind kind = store.KindOf(key);
    if (kind == engine::PreferenceStore::ValueKind::Absent) return "";
    // The two text keys are settled before the range search, since they have no row in kRanges and
    // would come out as unknown keys.
    if (key == kLanguage) {
        if (kind == engine::PreferenceStore::ValueKind::Integer) return "a number, not a language";
        return Language::Find(store.GetString(key)) ? "" : "not a language of the game";
    }
    if (key == VremeQuit) {
        if (kind == engine::PreferenceStore::ValueKind::Integer) return "a number, not a date and time";
        return engine::DateTime::Parse(store.GetString(key)) ? "" : "not a date and time";
    }
    const IntRange* range = FindRange(key);
    if (!range) return "not a key of the game";
    long long value = 0;
    std::string stored;
    return IntProblem(*range, value, stored);
}

std::string ReadLanguage() {
    const std::string why = Refusal(kLanguage);
    if (!why.empty()) {
        // Shares the set of told keys with Complain, whose own line can only name an int fallback.
        if (told.insert(kLanguage).second)
            engine::Log::Line(std::string("preferences: \"") + kLanguage + "\" holds '" +
                              engine::PreferenceStore::Current().StoredText(kLanguage) + "', " + why +
                              "; the system's language is used");
        return "";
    }
    // An absent key has no refusal either, so the row may still be null here and must be checked.
    const LanguageRow* row = Language::Find(engine::PreferenceStore::Current().GetString(kLanguage));
    return row ? row->code : "";
}

void StoreLanguage(const std::string& code) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    store.SetString(kLanguage, code);
    store.Save();
}

int AddToCounter(const char* key, int amount) {
    const IntRange& range = RangeOf(key);
    // Added in 64 bits because int overflow is undefined: 2147483647 coins plus 1 makes
    // 2147483648, which the clamp brings back to 2147483647. A refused count is read as 0, so
    // adding 5 to it writes 5 over the damage.
    const long long sum = static_cast<long long>(ReadInt(key, 0)) + amount;
    const int value = static_cast<int>(std::clamp<long long>(sum, range.min, range.max));
    engine::PreferenceStore::Current().SetInt(key, value);
    return value;
}

// Rooms count from 1 and the keys from 0, so the room check keeps the index within 0 to 7. The 0
// for "none" can't be mistaken for a time, as the keys' range starts at 1.
int ReadBestTime(int room) { return IsRoomNumber(room) ? ReadInt(kBestTimeKeys[room - 1], 0) : 0; }

bool RecordBestTime(int room, int seconds) {
    if (!IsRoomNumber(room)) return false;
    // A 0 written here would be refused at the next read, as if the room had never been won.
    const int time = std::max(1, seconds);
    const int best = ReadBestTime(room);
    // An equal time is not written: with a best of 120, 120 is turned down and 119 stored. A best
    // of 0 means none yet, so then any time up to 5999 is taken.
    if (time > kLongestBestTime || (best > 0 && time >= best)) return false;
    engine::PreferenceStore::Current().SetInt(kBestTimeKeys[room - 1], time);
    return true;
}

}  // namespace PrefKeys
