#include "game/state/PrefKeys.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/Rooms.h"

namespace PrefKeys {
namespace {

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
};
// clang-format on

std::set<std::string, std::less<>>& Told() {
    static std::set<std::string, std::less<>> told;
    return told;
}

// One line per key and run: a damaged value is read again and again.
void Complain(const char* key, const std::string& what, int fallback) {
    if (!Told().insert(key).second) return;
    engine::Log::Line(std::string("preferences: \"") + key + "\" " + what + "; " + std::to_string(fallback) +
                      " is used");
}

const IntRange& RangeOf(const char* key) {
    for (const IntRange& range : kRanges) {
        if (std::string_view(range.key) == key) return range;
    }
    assert(!"not an int key of the game");
    static constexpr IntRange kAny{"", INT_MIN, INT_MAX};
    return kAny;
}

}  // namespace

int ReadInt(const char* key, int fallback) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const engine::PreferenceStore::ValueKind kind = store.KindOf(key);
    if (kind == engine::PreferenceStore::ValueKind::absent) return fallback;
    if (kind != engine::PreferenceStore::ValueKind::integer) {
        Complain(key, "holds text, not a whole number", fallback);
        return fallback;
    }
    // Read as stored: a value past the int range is damage too, not the fallback in silence.
    const long long value = store.GetInt64(key, fallback);
    const IntRange& range = RangeOf(key);
    if (value < range.min || value > range.max) {
        Complain(key,
                 "holds " + std::to_string(value) + ", outside " + std::to_string(range.min) + " to " +
                     std::to_string(range.max),
                 fallback);
        return fallback;
    }
    return static_cast<int>(value);
}

int AddToCounter(const char* key, int amount) {
    const IntRange& range = RangeOf(key);
    const long long sum = static_cast<long long>(ReadInt(key, 0)) + amount;
    const int value = static_cast<int>(std::clamp<long long>(sum, range.min, range.max));
    engine::PreferenceStore::Current().SetInt(key, value);
    return value;
}

void ResetStatics() { Told().clear(); }

}  // namespace PrefKeys
