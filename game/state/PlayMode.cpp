/*
 * Answers whether a play choice is on from three sources in turn: the command line's override, the
 * value remembered from an earlier read, then the preference store with the default as fallback.
 * The table and the state arrays share one index, the choice's own number, so only a lookup by
 * name has to search.
 */
#include "game/state/PlayMode.h"

#include <cstddef>
#include <iterator>

#include "engine/store/PreferenceStore.h"
#include "game/state/GameStatics.h"
#include "game/state/PrefKeys.h"

namespace {

struct ChoiceRow {
    PlayChoice choice;
    const char* name;  // as scene files name it
    const char* key;   // its preference key
};
constexpr ChoiceRow kRows[] = {
    {PlayChoice::Relaxed, "Relaxed", PrefKeys::RelaxedMode},
    {PlayChoice::ReducedMotion, "ReducedMotion", PrefKeys::ReducedMotion},
};

static_assert(std::size(kRows) == PlayMode::kChoices, "one row per choice");
// RowOf indexes by the enum's number, so two rows swapped would make each choice read and write
// the other's key.
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            if (static_cast<std::size_t>(kRows[i].choice) != i) return false;
        }
        return true;
    }(),
    "rows in the order of the choices");

const ChoiceRow& RowOf(PlayChoice choice) { return kRows[static_cast<std::size_t>(choice)]; }

}  // namespace

bool PlayMode::On(PlayChoice choice) {
    const auto i = static_cast<std::size_t>(choice);
    if (override_[i] >= 0) return override_[i] == 1;
    // ReadInt gives only 0, 1 or the default here: a stored 7 is out of range, so with a default
    // of 1 the choice is on. The answer is then kept, and later calls skip the store.
    if (known_[i] < 0) known_[i] = PrefKeys::ReadInt(RowOf(choice).key, default_[i]) == 1 ? 1 : 0;
    return known_[i] == 1;
}

void PlayMode::Store(PlayChoice choice, bool on) {
    const auto i = static_cast<std::size_t>(choice);
    known_[i] = on ? 1 : 0;
    // The player's own choice wins over the command line's for the rest of the run.
    override_[i] = -1;
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    store.SetInt(RowOf(choice).key, known_[i]);
    store.Save();
}

void PlayMode::SetDefault(PlayChoice choice, bool on) {
    const auto i = static_cast<std::size_t>(choice);
    default_[i] = on ? 1 : 0;
    // A value already in the store still wins at that read.
    known_[i] = -1;  // read again against the new default
}

void PlayMode::Override(PlayChoice choice, bool on) { override_[static_cast<std::size_t>(choice)] = on ? 1 : 0; }

std::optional<PlayChoice> PlayMode::Named(std::string_view name) {
    for (const ChoiceRow& row : kRows) {
        if (name == row.name) return row.choice;
    }
    return std::nullopt;
}

engine::ClassLoadValues<std::array<int, PlayMode::kChoices>, std::array<int, PlayMode::kChoices>,
                        std::array<int, PlayMode::kChoices>>
    PlayMode::classLoad_{GameStatics(), known_, override_, default_};
