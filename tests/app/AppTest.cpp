/*
 * Starts the whole program inside the test process: arguments go through Options::Parse into
 * RunApp, and the result is judged by the exit code, the captured terminal output and the files
 * left behind. A table of bad command lines checks that each is refused with its own message, and
 * two single tests cover printing the store and the version. The last test plays a headless tour
 * and reads back the draw list it wrote. Output capture has to begin before RunApp and be
 * collected after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App.h"
#include "tests/TestNames.h"

namespace {

struct Refusal {
    std::vector<std::string> args;
    int exitCode;
    const char* says;  // a fragment of the one line on the terminal
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

// Each line names the real cause, before any asset is read or any window opens.
TEST_P(Refusals, NameTheRealCause) {
    ::testing::internal::CaptureStderr();
    const int code = RunApp(Options::Parse(GetParam().args));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, GetParam().exitCode);
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
    // Either phrase would mean the run had gone on past the cause and complained of something that
    // only follows from it.
    EXPECT_EQ(said.find("project settings"), std::string::npos) << said;
    EXPECT_EQ(said.find("no content"), std::string::npos) << said;
}

// The expected fragment also names the case, so no two rows may share the same words: "is not a
// folder" runs as IsNotAFolder.
INSTANTIATE_TEST_SUITE_P(
    App, Refusals,
    ::testing::Values(
        Refusal{{"--headless", "--room", "1", "--frames", "1", "--assets", "/no/such/dir"},
                2,
                "tidyrooms: the assets folder /no/such/dir does not exist"},
        Refusal{{"--headless", "--frames", "1", "--assets", "/"}, 2, "/ holds no built assets"},
        Refusal{{"--headless", "--frames", "1", "--assets", "/etc/hostname"}, 2, "is not a folder"},
        Refusal{{"--headless", "--frames", "1", "--size", "9x9"}, 2, "from 16x16 to 8192x8192"},
        Refusal{{"--headless", "--frames", "1", "--log", "/no/such/dir/log"}, 2, "the log cannot be written to"}),
    [](const ::testing::TestParamInfo<Refusal>& c) { return testnames::Words(c.param.says); });

TEST(App, PrintingTheStoreNeedsNoAssets) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The store's folder does not exist either, and a missing store counts as an empty one: exit
    // code 0 and not a word on either stream.
    EXPECT_EQ(RunApp(Options::Parse({"--print-prefs", "--prefs", "/no/such/dir/prefs.sqlite", "--assets", "/no/such"})),
              0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");  // nothing stored yet
}

TEST(App, VersionNamesTheProjectsVersion) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(Options::Parse({"--version"})), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(out.rfind("tidyrooms 0.", 0) == 0) << out;
    EXPECT_EQ(out.back(), '\n');
}

// A tour ends on its last screen, and the draw list of that frame names each call's image file and
// holds as many vertex lines as its calls announce: what the bare drawing loop reads.
TEST(App, ATourEndsOnItsLastScreenWhoseDrawListNamesItsImages) {
    std::string dir = (std::filesystem::temp_directory_path() / "tidy-draws-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own buffer, and the list's
    // path can be built only afterwards.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string list = dir + "/draws.txt";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(Options::Parse({"--headless", "--tour", "Map,1", "--draw-list", list})), 0);
    ::testing::internal::GetCapturedStdout();
    std::ifstream in(list);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "tidyrooms draw list 1");
    size_t calls = 0, vertices = 0, announced = 0;
    bool roomBackground = false;
    while (std::getline(in, line)) {
        if (line.rfind("call ", 0) != 0) {
            // The comparison adds 1 for a line that is neither a size nor a clear line, so
            // whatever is left over counts as a vertex.
            vertices += line.rfind("size ", 0) != 0 && line.rfind("clear ", 0) != 0;
            continue;
        }
        ++calls;
        std::istringstream words(line.substr(5));
        size_t count = 0;
        words >> count;
        announced += count;
        if (const size_t at = line.find(" file "); at != std::string::npos) {
            // The path runs from behind the six characters of " file " to the end of the line, so
            // a path with spaces stays whole.
            const std::string file = line.substr(at + 6);
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
            roomBackground = roomBackground || file.ends_with("BGCompressed/Room1.png");
        }
    }
    EXPECT_GT(calls, 10u);
    EXPECT_EQ(vertices, announced);
    EXPECT_TRUE(roomBackground);
    std::filesystem::remove_all(dir);
}

}  // namespace
