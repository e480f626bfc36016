#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Puts the switches back after each test, because Log keeps them for the whole process and a quiet
// mode left on would silence the next test's terminal.
struct LogTest : ::testing::Test {
    void TearDown() override {
        Log::SetVerbose(false);
        Log::SetQuiet(false);
        Log::SetFile("");
    }
    // What the three kinds of line put on the terminal.
    static std::string Terminal() {
        ::testing::internal::CaptureStderr();
        Log::Line("scene: Room");
        Log::Warning("sprite 'UI/Nothing' not found");
        Log::Error("screenshot 'x.png' not written");
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(LogTest, TheTerminalShowsWarningsAndErrorsAndTheDebugLogOnlyWhenVerbose) {
    EXPECT_EQ(Terminal(), "warning: sprite 'UI/Nothing' not found\nerror: screenshot 'x.png' not written\n");
    Log::SetVerbose(true);
    EXPECT_EQ(Terminal(),
              "scene: Room\nwarning: sprite 'UI/Nothing' not found\nerror: screenshot 'x.png' not written\n");
    // Verbose is still on here, so this shows that quiet wins over it.
    Log::SetQuiet(true);
    EXPECT_EQ(Terminal(), "");
}

TEST_F(LogTest, TheFileAndCapturesGetEveryLineWithItsKind) {
    const TempFolder folder("log");
    const std::string file = folder.File("tidyrooms.log");
    folder.Write("tidyrooms.log", "an earlier run\n");
    ASSERT_TRUE(Log::SetFile(file));
    Log::StartCapture();
    Log::SetQuiet(true);
    Log::Line("scene: Room");
    Log::Warning("two\nlines");
    Log::Error("gone");
    const std::vector<std::string> captured = Log::StopCapture();
    Log::SetFile("");
    EXPECT_EQ(captured, (std::vector<std::string>{"scene: Room", "warning: two lines", "error: gone"}));
    std::string text, error;
    EXPECT_TRUE(TextFile::Read(file, text, error)) << error;
    EXPECT_EQ(text, "an earlier run\nscene: Room\nwarning: two lines\nerror: gone\n");
    EXPECT_FALSE(Log::SetFile("/no/such/folder/tidyrooms.log"));
    EXPECT_FALSE(Log::SetRunFile("/no/such/folder/tidyrooms.log", 2));
}

// A file that opens and refuses every line (a full disk) stops taking them, and says so once.
TEST_F(LogTest, AFileThatTakesNoLineStopsAndSaysSoOnce) {
    ASSERT_TRUE(Log::SetFile("/dev/full"));
    EXPECT_EQ(Log::FileFailure(), "");
    ::testing::internal::CaptureStderr();
    Log::Line("scene: Room");
    Log::Line("scene: Map");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: the debug log cannot be written to /dev/full (No space left on device); it stops here\n");
    EXPECT_EQ(Log::FileFailure(), "No space left on device");
    Log::SetFile("");
    EXPECT_EQ(Log::FileFailure(), "");
}

std::string Text(const std::string& file) {
    std::string text, error;
    EXPECT_TRUE(TextFile::Read(file, text, error)) << error;
    return text;
}

// Two copies at once (the second a child process here): the second one's start moves the first one's
// file along, the first writes on into it, and each run keeps its lines whole in a file of its own.
TEST_F(LogTest, TwoRunsAtOnceEachKeepEveryLineInAFileOfTheirOwn) {
    const TempFolder folder("log");
    const std::string file = folder.File("tidyrooms.log");
    folder.Write("tidyrooms.log", "an earlier run\n");
    Log::SetQuiet(true);
    ASSERT_TRUE(Log::SetRunFile(file, 2));
    Log::Line("first: one");
    const pid_t second = fork();
    if (second == 0) {
        const bool opened = Log::SetRunFile(file, 2);
        Log::Line("second: one");
        _exit(opened ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Log::Line("first: two");
    EXPECT_EQ(Text(file), "second: one\n");
    EXPECT_EQ(Text(file + ".1"), "first: one\nfirst: two\n");
    EXPECT_EQ(Text(file + ".2"), "an earlier run\n");

    ASSERT_TRUE(Log::SetRunFile(file, 2));  // a third run: the oldest goes
    Log::Line("third");
    EXPECT_EQ(Text(file + ".2"), "first: one\nfirst: two\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"tidyrooms.log", "tidyrooms.log.1", "tidyrooms.log.2"}));
}

}  // namespace
}  // namespace engine
