// Long lives of the app: sent to the background and back a thousand times in a room, and killed and
// started again a thousand times. Every saved key stays, and the live heap stays flat.
#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/PreferenceStore.h"
#include "tests/game/room/PlayingRoom.h"
#include "tests/support/TempFolder.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap now (not what the allocator keeps for reuse or quarantine).
double LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<double>(mallinfo2().uordblks);
#endif
}

void StoreProgress(engine::PreferenceStore& store) {
    store.SetInt("TUTORIAL", 1);
    store.SetInt("LastLevel", 3);
    store.SetInt("SoundOn", 0);
    store.SetString("VremeQuit", "2026-12-25T10:00:00");
    store.Save();
}

void ExpectProgress(engine::PreferenceStore& store) {
    EXPECT_EQ(store.GetInt("TUTORIAL"), 1);
    EXPECT_EQ(store.GetInt("LastLevel"), 3);
    EXPECT_EQ(store.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(store.GetString("VremeQuit"), "2026-12-25T10:00:00");
}

TEST(LifecycleCycles, AThousandTripsToTheBackgroundKeepEveryKeyAndTheHeapFlat) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    PlayingRoom r;
    engine::PreferenceStore::OpenFile(file);
    StoreProgress(engine::PreferenceStore::Current());
    r.Play();
    double settled = 0;
    for (int cycle = 1; cycle <= 1000; ++cycle) {
        // As the window does when the app is hidden and shown again.
        r.game.World().SetAppPaused(true);
        engine::PreferenceStore::Current().Flush();
        r.Frames(2);
        r.game.World().SetAppPaused(false);
        r.Frames(2);
        if (cycle == 100) settled = LiveHeapBytes();
    }
    EXPECT_LT(LiveHeapBytes(), settled * 1.05) << "the heap grew from " << settled << " bytes";
    // Only the frames in the foreground count: two per cycle.
    EXPECT_NEAR(GameData::TimeLeft, 285 - 2000 / 60, 2);
    engine::PreferenceStore::OpenInMemory();
    engine::PreferenceStore again(file);
    ExpectProgress(again);
}

// Each cycle a fresh process opens the store, writes and is killed at once, without a quit.
TEST(LifecycleCycles, AThousandKillsAndRestartsKeepEverySavedKey) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    {
        engine::PreferenceStore store(file);
        StoreProgress(store);
    }
    double settled = 0;
    for (int cycle = 1; cycle <= 1000; ++cycle) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            engine::PreferenceStore store(file);
            store.SetInt("MoneyCount", cycle);
            const char done = 1;
            (void)!write(ready[1], &done, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        {
            engine::PreferenceStore restarted(file);
            ASSERT_EQ(restarted.GetInt("MoneyCount"), cycle) << "a write that returned was lost";
            if (cycle % 100 == 0) ExpectProgress(restarted);
        }
        if (cycle == 100) settled = LiveHeapBytes();
    }
    EXPECT_LT(LiveHeapBytes(), settled * 1.05) << "the heap grew from " << settled << " bytes";
}

}  // namespace
