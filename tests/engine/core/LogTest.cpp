/*
 * Checks which of three outputs a log line reaches: the terminal (standard error), a log file or
 * an in-memory capture. The verbose and quiet switches decide only what the terminal shows, while
 * the file and the capture receive every line.
 */
#include <gtest/gtest.h>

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
    ASSERT_TRUE(Log::SetFile(file, false));  // in place of the last run's log
    Log::StartCapture();
    Log::SetQuiet(true);
    Log::Line("scene: Room");
    Log::Warning("two\nlines");
    Log::Error("gone");
    const std::vector<std::string> captured = Log::StopCapture();
    Log::SetFile("");
    // A plain line carries no prefix, and the line break inside the warning has become a space, so
    // each message stays on one line.
    EXPECT_EQ(captured, (std::vector<std::string>{"scene: Room", "warning: two lines", "error: gone"}));
    std::string text, error;
    EXPECT_TRUE(TextFile::Read(file, text, error)) << error;
    EXPECT_EQ(text, "scene: Room\nwarning: two lines\nerror: gone\n");
    // A file that cannot be opened is reported by the return value.
    EXPECT_FALSE(Log::SetFile("/no/such/folder/tidyrooms.log"));
}

}  // namespace
}  // namespace engine
