#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {
namespace {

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
    Log::SetQuiet(true);
    EXPECT_EQ(Terminal(), "");
}

TEST_F(LogTest, TheFileAndCapturesGetEveryLineWithItsKind) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("tidy-log-" + std::to_string(::getpid()))).string();
    { std::ofstream(file) << "an earlier run\n"; }
    ASSERT_TRUE(Log::SetFile(file, false));  // in place of the last run's log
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
    EXPECT_EQ(text, "scene: Room\nwarning: two lines\nerror: gone\n");
    std::filesystem::remove(file);
    EXPECT_FALSE(Log::SetFile("/no/such/folder/tidyrooms.log"));
}

}  // namespace
}  // namespace engine
