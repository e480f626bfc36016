/*
 * Keeps the counters and flags of a run in statics. Init decides from the stored flag whether the
 * tutorial runs, SetNewLevel resets the room's counters from CurrentLevel, which must be set
 * before it, and UnlockLevel and TuturialOver write progress to the preference store.
 */
#include "game/state/GameData.h"

#include "engine/store/PreferenceStore.h"
#include "game/state/GameStatics.h"
#include "game/state/PrefKeys.h"
#include "game/state/TutorialState.h"

using engine::PreferenceStore;

void GameData::Init() {
    bOutOfTime = false;
    TutorialShown = PrefKeys::ReadInt(PrefKeys::Tutorial, 0);
    TutorialState::bTutorial = TutorialShown < 1;
    TutorialState::TutorialPhase = TutorialState::NotStarted;
}

void GameData::SetNewLevel() {
    bOutOfTime = false;
    TimeLeft = LevelTime(CurrentLevel);
    HintsLeft = 3;
    VideoHints = 2;
    CompletedTasks = 0;
}

void GameData::UnlockLevel() {
    // Only the furthest room opens another: 7 becomes 8, and 8 stays.
    if (CurrentLevel == LastLevel && LastLevel <= 7) LastLevel = LastLevel + 1;
    // The stored value only grows: it records the best run ever, never this run's unlocks alone.
    PreferenceStore& store = PreferenceStore::Current();
    if (PrefKeys::ReadInt(PrefKeys::LastLevel, 1) < LastLevel) store.SetInt(PrefKeys::LastLevel, LastLevel);
}

void GameData::TuturialOver() {
    // bTutorial keeps its value here; only the shown flag changes, in memory and in the store.
    TutorialShown = 1;
    PreferenceStore::Current().SetInt(PrefKeys::Tutorial, 1);
}

namespace {
engine::ClassLoadValues classLoad{
    GameStatics(),          GameData::CurrentLevel,   GameData::LastLevel,        GameData::TimeLeft,
    GameData::bOutOfTime,   GameData::VideoBonusTime, GameData::CompletedTasks,   GameData::TotalTasks,
    GameData::HintsLeft,    GameData::VideoHints,     GameData::bWatchVideoReady, GameData::AnimationInactiveTime,
    GameData::TestTutorial, GameData::TutorialShown};
}  // namespace
