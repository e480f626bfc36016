/*
 * Checks what decides a play switch: the player's stored choice, then a command-line override for
 * one run or a default taken from the device, and otherwise off. Every test starts with an empty
 * in-memory store and reset statics. Relaunch resets the statics but keeps the store, so whatever
 * is still on after it was read from the store.
 */
#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "game/GameClasses.h"
#include "game/state/PlayMode.h"
#include "game/state/PrefKeys.h"

using engine::PreferenceStore;

namespace {

struct PlayModeTest : ::testing::Test {
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        ResetGameStatics();
    }
    // A new run of the app on the same store.
    static void Relaunch() { ResetGameStatics(); }
};

TEST_F(PlayModeTest, TheSwitchIsOffUntilThePlayerTurnsItOnAndStaysSoAcrossRuns) {
    EXPECT_FALSE(PlayMode::On(PlayChoice::Relaxed));
    PlayMode::Store(PlayChoice::Relaxed, true);
    EXPECT_TRUE(PlayMode::On(PlayChoice::Relaxed));
    // The default of -1 keeps a missing key from passing as either state; on is stored as 1.
    EXPECT_EQ(PreferenceStore::Current().GetInt(PrefKeys::RelaxedMode, -1), 1);
    Relaunch();
    EXPECT_TRUE(PlayMode::On(PlayChoice::Relaxed));
}

TEST_F(PlayModeTest, TheCommandLineChangesOneRunAndStoresNothing) {
    PlayMode::Override(PlayChoice::Relaxed, true);
    EXPECT_TRUE(PlayMode::On(PlayChoice::Relaxed));
    EXPECT_FALSE(PreferenceStore::Current().HasKey(PrefKeys::RelaxedMode));
    // The override lives only in the statics, so the reset ends it.
    Relaunch();
    EXPECT_FALSE(PlayMode::On(PlayChoice::Relaxed));
}

TEST_F(PlayModeTest, ThePlayersChoiceInTheRunWinsOverTheCommandLine) {
    PlayMode::Override(PlayChoice::Relaxed, true);
    // Storing off must beat an override that says on, so a stored choice made in this run is not
    // masked by the command line.
    PlayMode::Store(PlayChoice::Relaxed, false);
    EXPECT_FALSE(PlayMode::On(PlayChoice::Relaxed));
}

TEST_F(PlayModeTest, ADamagedSwitchReadsAsOff) {
    // Only 1 means on: other nonzero numbers are damage, not true. Relaunching after each write
    // makes a fresh run meet the value.
    for (const int stored : {2, -1, 1000}) {
        PreferenceStore::Current().SetInt(PrefKeys::RelaxedMode, stored);
        Relaunch();
        EXPECT_FALSE(PlayMode::On(PlayChoice::Relaxed)) << stored;
    }
    PreferenceStore::Current().SetString(PrefKeys::RelaxedMode, "yes");
    Relaunch();
    EXPECT_FALSE(PlayMode::On(PlayChoice::Relaxed));
}

// A browser that asks for less motion starts a new player with reduced motion; a choice the player
// stored, either way, wins over it.
TEST_F(PlayModeTest, TheDevicesWishIsTheSwitchUntilThePlayerStoresAChoice) {
    // The default turns on its own switch only and writes no key, so it cannot later be taken for
    // the player's choice.
    PlayMode::SetDefault(PlayChoice::ReducedMotion, true);
    EXPECT_TRUE(PlayMode::On(PlayChoice::ReducedMotion));
    EXPECT_FALSE(PlayMode::On(PlayChoice::Relaxed));
    EXPECT_FALSE(PreferenceStore::Current().HasKey(PrefKeys::ReducedMotion));
    PlayMode::Store(PlayChoice::ReducedMotion, false);
    Relaunch();
    // The wish is set again after the relaunch, so the stored off is tested against a default of
    // on.
    PlayMode::SetDefault(PlayChoice::ReducedMotion, true);
    EXPECT_FALSE(PlayMode::On(PlayChoice::ReducedMotion));
    // A new run without the wish is back to the switch's own default.
    PreferenceStore::OpenInMemory();
    // The new store has no stored off, so the result below shows that the reset dropped the
    // device's default too.
    Relaunch();
    EXPECT_FALSE(PlayMode::On(PlayChoice::ReducedMotion));
}

// Names match by exact case, and an unknown name gives a result that tests as false.
TEST_F(PlayModeTest, ScenesNameTheChoices) {
    EXPECT_EQ(PlayMode::Named("Relaxed"), PlayChoice::Relaxed);
    EXPECT_FALSE(PlayMode::Named("relaxed"));
    EXPECT_FALSE(PlayMode::Named(""));
}

}  // namespace
