/*
 * Checks how the game's static state and the stored preferences act on each other: the tutorial
 * flag, the level clock, room unlocking, range-checked integer reads and best times. Both the
 * statics and the current store outlive a single test, so tests open a store and then reset the
 * statics before they call anything. From there they plant values in one or the other, run a
 * GameData or PrefKeys function and look at the statics, the store and, for damaged values, the
 * captured log. One test works on a real file because it needs a number that the int setter cannot
 * write.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameClasses.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TempFolder.h"

using engine::PreferenceStore;

namespace {

struct GameDataTest : ::testing::Test {
    // The fixture object holds nothing itself; without these two calls, keys and statics left by
    // one test would leak into the next.
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        ResetGameStatics();
    }
};

TEST_F(GameDataTest, FreshInstallStartsTheTutorial) {
    // A leftover phase of 5 means the 0 expected below has to come from Init.
    Tutorial::TutorialPhase = 5;
    GameData::Init();
    EXPECT_EQ(GameData::TutorialShown, 0);
    EXPECT_TRUE(Tutorial::bTutorial);
    EXPECT_EQ(Tutorial::TutorialPhase, 0);
    // Ending the tutorial puts 1 in the store, and the second Init, run with that key present,
    // leaves the tutorial off.
    GameData::TuturialOver();
    EXPECT_EQ(PreferenceStore::Current().GetInt("TUTORIAL", 0), 1);
    GameData::Init();
    EXPECT_EQ(GameData::TutorialShown, 1);
    EXPECT_FALSE(Tutorial::bTutorial);
}

TEST_F(GameDataTest, NewLevelTimeFallsFifteenSecondsPerRoom) {
    // The time is 300 - 15 * room: 285 for room 1, down to 180 for room 8.
    const int expected[] = {285, 270, 255, 240, 225, 210, 195, 180};
    for (int room = 1; room <= 8; ++room) {
        GameData::CurrentLevel = room;
        // Each field starts with a value that differs from the expected one, so a field
        // SetNewLevel failed to set would show up.
        GameData::bOutOfTime = true;
        GameData::HintsLeft = 0;
        GameData::VideoHints = 0;
        GameData::CompletedTasks = 9;
        GameData::SetNewLevel();
        EXPECT_EQ(GameData::TimeLeft, expected[room - 1]) << room;
        EXPECT_FALSE(GameData::bOutOfTime);
        EXPECT_EQ(GameData::HintsLeft, 3);
        EXPECT_EQ(GameData::VideoHints, 2);
        EXPECT_EQ(GameData::CompletedTasks, 0);
    }
}

// current and last are loaded into the statics before the call; the two expected values are the
// static and the stored key after it.
struct UnlockCase {
    int current, last;
    int stored;  // 0: nothing stored
    int expectedLast, expectedStored;
};

class Unlock : public GameDataTest, public ::testing::WithParamInterface<UnlockCase> {};

// LastLevel becomes the larger of itself and current + 1, capped at 8, and the store takes that
// result only if it is higher than what it holds. For {2, 5, 3}, room 3 is below 5, so the static
// stays 5, while the stored 3 rises to 5.
TEST_P(Unlock, RaisesThisRunAndStoresOnlyAHigherValue) {
    const UnlockCase c = GetParam();
    if (c.stored) PreferenceStore::Current().SetInt("LastLevel", c.stored);
    GameData::CurrentLevel = c.current;
    GameData::LastLevel = c.last;
    GameData::UnlockLevel();
    EXPECT_EQ(GameData::LastLevel, c.expectedLast);
    EXPECT_EQ(PreferenceStore::Current().GetInt("LastLevel", 1), c.expectedStored);
    // The read above gives 1 for a missing key as well, so presence is checked apart from the
    // value.
    EXPECT_EQ(PreferenceStore::Current().HasKey("LastLevel"), c.stored != 0 || c.expectedStored > 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Unlock,
                         ::testing::Values(UnlockCase{3, 3, 2, 4, 4},  // next room unlocked and stored
                                           UnlockCase{2, 5, 3, 5, 5},  // a lower room unlocks nothing, stores 5
                                           UnlockCase{2, 5, 6, 5, 6},  // the stored value never falls
                                           UnlockCase{1, 1, 8, 2, 8},  // an earlier run's 8 unlocks nothing now
                                           UnlockCase{8, 8, 0, 8, 8},  // never past the last room
                                           UnlockCase{1, 1, 0, 2, 2}),
                         [](const ::testing::TestParamInfo<UnlockCase>& c) {
                             // Names must be unique within the suite. Two rows share current 1 and
                             // last 1, and only the stored part tells Stored8 from Stored0.
                             return "Room" + std::to_string(c.param.current) + "OfLast" + std::to_string(c.param.last) +
                                    "Stored" + std::to_string(c.param.stored);
                         });

struct StoredValue {
    const char* key;
    // Written when asText is null, and then also the expected result if used is true.
    int asInt;
    const char* asText;  // written instead of the int when not null
    // Passed to ReadInt as its default and expected back when the stored value is refused.
    int fallback;
    bool used;  // the stored value is read as it stands
};

class DamagedKeys : public ::testing::TestWithParam<StoredValue> {};

// Each int key has its range: a value outside it, or text, gives the reader's default and one line.
TEST_P(DamagedKeys, GiveTheDefaultAndOneLine) {
    const StoredValue v = GetParam();
    PreferenceStore::OpenInMemory();
    ResetGameStatics();
    if (v.asText)
        PreferenceStore::Current().SetString(v.key, v.asText);
    else
        PreferenceStore::Current().SetInt(v.key, v.asInt);
    // Capture starts after the value is written, so the count covers the reads alone.
    engine::Log::StartCapture();
    EXPECT_EQ(PrefKeys::ReadInt(v.key, v.fallback), v.used ? v.asInt : v.fallback);
    // The second read returns the same answer but adds no line: the check below wants one line for
    // both reads together.
    EXPECT_EQ(PrefKeys::ReadInt(v.key, v.fallback), v.used ? v.asInt : v.fallback);
    EXPECT_EQ(engine::Log::StopCapture().size(), v.used ? 0u : 1u);
}

// Several rows sit on the edge of a range: LevelReward takes 6 and refuses 7, MoneyCount takes
// INT_MAX, and BestTime3 refuses 0. SoundOn stored as 0 must come back as 0 although its default
// is 1, so a valid zero is not mistaken for a missing value.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedKeys,
    ::testing::Values(StoredValue{"LastLevel", 8, nullptr, 1, true}, StoredValue{"LastLevel", 99, nullptr, 1, false},
                      StoredValue{"LastLevel", -5, nullptr, 1, false}, StoredValue{"LastLevel", 0, "abc", 1, false},
                      StoredValue{"TUTORIAL", 5, nullptr, 0, false}, StoredValue{"SoundOn", 7, nullptr, 1, false},
                      StoredValue{"SoundOn", 0, nullptr, 1, true}, StoredValue{"MoneyCount", -50, nullptr, 0, false},
                      StoredValue{"MoneyCount", INT_MAX, nullptr, 0, true},
                      StoredValue{"MusicOn", 2, nullptr, 1, false}, StoredValue{"LevelReward", 6, nullptr, 0, true},
                      StoredValue{"LevelReward", 7, nullptr, 0, false}, StoredValue{"BestTime3", 95, nullptr, 0, true},
                      StoredValue{"BestTime3", 0, nullptr, 0, false},
                      StoredValue{"BestTime8", 6000, nullptr, 0, false}));

// A whole number past the int range (another program's write) is damage as well, not a quiet default.
TEST(StoredPastTheIntRange, GivesTheDefaultAndOneLine) {
    TempFolder folder;
    // The store on the next line is a temporary, destroyed at the end of its statement, so it is
    // gone before sqlite3_open uses the same file.
    const std::string file = folder.File("prefs.sqlite");
    { PreferenceStore(file).SetInt("MoneyCount", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 1099511627776 is 2 to the 40th, and its low 32 bits are all zero. Cut down to an int it
    // would read as 0, the same as the default below, so only the log line tells a refusal from a
    // silent truncation.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 1099511627776", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    PreferenceStore::OpenFile(file);
    ResetGameStatics();
    engine::Log::StartCapture();
    EXPECT_EQ(PrefKeys::ReadInt("MoneyCount", 0), 0);
    EXPECT_TRUE(engine::Log::Contains("\"MoneyCount\" holds 1099511627776, outside 0 to 2147483647"));
    engine::Log::StopCapture();
    // Moves the current store off the file before folder goes out of scope.
    PreferenceStore::OpenInMemory();
}

// A room's best time is written by a win that beats it, and only then; each room keeps its own.
TEST_F(GameDataTest, ABestTimeIsWrittenOnlyWhenAWinBeatsIt) {
    // 0 means that no time is recorded, and asking for it must not create the key.
    EXPECT_EQ(PrefKeys::ReadBestTime(2), 0);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("BestTime2"));
    EXPECT_TRUE(PrefKeys::RecordBestTime(2, 140));
    EXPECT_EQ(PrefKeys::ReadBestTime(2), 140);
    EXPECT_FALSE(PrefKeys::RecordBestTime(2, 140)) << "a tie is no better";
    EXPECT_FALSE(PrefKeys::RecordBestTime(2, 200));
    EXPECT_EQ(PrefKeys::ReadBestTime(2), 140);
    EXPECT_TRUE(PrefKeys::RecordBestTime(2, 95));
    EXPECT_EQ(PrefKeys::ReadBestTime(2), 95);
    EXPECT_EQ(PrefKeys::ReadBestTime(3), 0) << "another room's time";
    // Storing 1 keeps 0 free to mean no time.
    EXPECT_TRUE(PrefKeys::RecordBestTime(3, 0));
    EXPECT_EQ(PrefKeys::ReadBestTime(3), 1) << "under a second counts as one";
    // One past the longest allowed time is refused, and no key is written.
    EXPECT_FALSE(PrefKeys::RecordBestTime(4, PrefKeys::kLongestBestTime + 1));
    EXPECT_FALSE(PreferenceStore::Current().HasKey("BestTime4"));
    // Rooms 0 and 9 lie just outside 1 to 8: recording fails, and reading room 9 gives 0.
    EXPECT_FALSE(PrefKeys::RecordBestTime(0, 50));
    EXPECT_FALSE(PrefKeys::RecordBestTime(9, 50));
    EXPECT_EQ(PrefKeys::ReadBestTime(9), 0);
    // A damaged best time is beaten by any win, which mends it.
    PreferenceStore::Current().SetString("BestTime5", "fast");
    EXPECT_TRUE(PrefKeys::RecordBestTime(5, 300));
    EXPECT_EQ(PrefKeys::ReadBestTime(5), 300);
}

// 5 is outside the key's range, so Init takes the default 0 as on a fresh install. A plain nonzero
// test would have counted the tutorial as shown.
TEST_F(GameDataTest, ADamagedTutorialKeyPlaysTheTutorialAgain) {
    PreferenceStore::Current().SetInt("TUTORIAL", 5);
    GameData::Init();
    EXPECT_EQ(GameData::TutorialShown, 0);
    EXPECT_TRUE(Tutorial::bTutorial);
}

}  // namespace
