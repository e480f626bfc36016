#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// What the writer process tells the test, each sent only after the call it names has returned.
enum class Event : int32_t { Written, Saved, Closed };
struct Report {
    Event event;
    int32_t index;
};

void Send(int fd, Event event, int index) {
    Report report{event, index};
    if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(3);
}

std::string Key(int index) { return "key_" + std::to_string(index); }
std::string Text(int index) { return std::string(static_cast<size_t>(index % 97), 't') + std::to_string(index); }

// The writer: key_i = i, "counter" = i and "text" = Text(i) for i = first, first + 1, ..., saving after most writes.
// A run with quitAfter > 0 stops after that many writes without saving and closes the store normally.
[[noreturn]] void RunWriter(const std::string& file, int first, uint32_t seed, int quitAfter, int fd) {
    std::mt19937 random(seed);
    {
        PreferenceStore store(file);
        for (int i = first; quitAfter <= 0 || i < first + quitAfter; ++i) {
            store.SetInt(Key(i), i);
            store.SetInt("counter", i);
            store.SetString("text", Text(i));
            Send(fd, Event::Written, i);
            if (quitAfter <= 0 && random() % 4 != 0) {
                store.Save();
                Send(fd, Event::Saved, i);
            }
        }
    }
    Send(fd, Event::Closed, 0);
    _exit(0);
}

std::string IntegrityOf(const std::string& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        verdict = check && sqlite3_step(check) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                      : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

struct Progress {
    int lastWritten = -1;
    int lastSaved = -1;
    bool closed = false;
};

// Kills a writer at random moments, mid-transaction and mid-checkpoint included, and checks after each
// kill that the file is sound and holds every write that had returned, saved or not.
TEST(PreferenceStoreCrashTest, KilledWriterLosesNothingThatReturned) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    std::mt19937 random(20261223);
    int first = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // Every fifth round quits normally after a few writes with no Save at all.
        int quitAfter = round % 5 == 4 ? 1 + static_cast<int>(random() % 20) : 0;
        int killAfter = 1 + static_cast<int>(random() % 60);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            RunWriter(file, first, static_cast<uint32_t>(random()), quitAfter, pipeEnds[1]);
        }
        close(pipeEnds[1]);

        Progress progress;
        Report report{};
        int written = 0;
        while (read(pipeEnds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            if (report.event == Event::Written) {
                progress.lastWritten = report.index;
                ++written;
            }
            if (report.event == Event::Saved) progress.lastSaved = report.index;
            if (report.event == Event::Closed) progress.closed = true;
            if (quitAfter == 0 && written == killAfter) {
                // The delay only spreads the kill over the writer's work; no result depends on its length.
                usleep(static_cast<useconds_t>(random() % 3000));
                kill(child, SIGKILL);
            }
        }
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (quitAfter > 0) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            ASSERT_TRUE(progress.closed);
            EXPECT_FALSE(std::filesystem::exists(file + "-wal")) << "a normal close folds the WAL in";
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        }
        ASSERT_GE(progress.lastWritten, first);

        ASSERT_EQ(IntegrityOf(file), "ok");
        Log::StartCapture();
        {
            PreferenceStore store(file);
            for (int i = 0; i <= progress.lastWritten; ++i) {
                ASSERT_EQ(store.GetInt(Key(i), -1), i) << Key(i) << (i <= progress.lastSaved ? " (saved)" : "");
            }
            int counter = store.GetInt("counter", -1);
            EXPECT_GE(counter, progress.lastWritten);
            EXPECT_TRUE(store.HasKey(Key(counter)));
            // The kill may fall between the counter and the text of one step.
            std::string text = store.GetString("text");
            EXPECT_TRUE(text == Text(counter) || text == Text(counter - 1)) << text << " at counter " << counter;
            first = counter + 1;
        }
        EXPECT_TRUE(Log::StopCapture().empty()) << "the file was treated as unreadable";
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite"});
}

}  // namespace
}  // namespace engine
