#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/store/PreferenceStore.h"
#include "tests/TestNames.h"
#include "tests/support/BorrowedAssets.h"
#include "tests/support/TempFolder.h"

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

INSTANTIATE_TEST_SUITE_P(
    App, Refusals,
    ::testing::Values(
        Refusal{{"--headless", "--room", "1", "--frames", "1", "--assets", "/no/such/dir"},
                2,
                "tidyrooms: the assets folder /no/such/dir does not exist"},
        Refusal{{"--headless", "--frames", "1", "--assets", "/"}, 2, "/ holds no built assets"},
        Refusal{{"--headless", "--frames", "1", "--assets", "/etc/hostname"}, 2, "is not a folder"},
        Refusal{{"--headless", "--frames", "1", "--size", "9x9"}, 2, "from 16x16 to 8192x8192"},
        Refusal{{"--headless", "--frames", "1", "--log", "/no/such/dir/log"}, 2, "the log cannot be written to"},
        Refusal{{"--headless", "--frames", "1", "--screenshot", ""}, 2, "--screenshot needs a file; \"\" names none"},
        Refusal{{"--headless", "--frames", "1", "--prefs", ""}, 2, "--prefs needs a file; \"\" names none"},
        Refusal{{"--headless", "--frames", "1", "--assets", ""}, 2, "--assets needs a folder; \"\" names none"},
        Refusal{{"--headless", "--frames", "1", "--fixed-dt", "1e-9"},
                2,
                "--fixed-dt takes a step in seconds from 1e-06 to 0.1"},
        // A file that opens and takes no line (a full disk) stops the log aloud and fails the run.
        Refusal{{"--headless", "--frames", "1", "--log", "/dev/full"},
                1,
                "warning: the debug log cannot be written to /dev/full (No space left on device); it stops here"}),
    [](const ::testing::TestParamInfo<Refusal>& c) { return testnames::Words(c.param.says); });

// Every run that meets a room whose content the check refuses fails, with the room's faults on the
// terminal, once, before the refusal; none plays it.
class RunsMeetingARefusedRoom : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RunsMeetingARefusedRoom, FailWithItsFaultsBeforeTheRefusal) {
    BorrowedAssets assets("refused-room");
    assets.LinkAllBut("");
    assets.WriteTable(1, "Candle,move,A24,E8,nan,35,0,0.01,1,,,,,,\n");
    std::vector<std::string> args = GetParam();
    args.insert(args.end(), {"--assets", assets.Root().string()});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApp(Options::Parse(args));
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    const std::string fault = "warning: rooms/Room1.csv: row 1: field 'SCALE_X': not a number: 'nan'\n";
    const std::string refusal = "warning: room 1 cannot be played: its content has the faults above\n";
    EXPECT_NE(said.find(fault + refusal), std::string::npos) << said;
    EXPECT_EQ(said.find(fault), said.rfind(fault)) << said;
    EXPECT_EQ(out.find("lost 0/0"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(App, RunsMeetingARefusedRoom,
                         ::testing::Values(std::vector<std::string>{"--headless", "--room", "1", "--frames", "1"},
                                           std::vector<std::string>{"--headless", "--tour", "Map,1"},
                                           std::vector<std::string>{"--headless", "--autoplay", "--seed", "1"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& c) {
                             return testnames::Words(c.param[1]);
                         });

// The asset check says each fault once, on standard output alone: one every room shares, one the boot
// meets reading the project settings, one a settings reader would replace with its default.
TEST(App, TheAssetCheckGivesOneLinePerFault) {
    BorrowedAssets assets("check");
    assets.LinkAllBut("");
    assets.Remove("templates/Prefabs/Tools/Duster.json");
    nlohmann::json layers = nlohmann::json::array();
    for (int i = 0; i < 33; ++i) layers.push_back("Layer" + std::to_string(i));
    assets.Write("settings/project.json", nlohmann::json{{"layers", layers}}.dump());
    std::ifstream in(assets.Built() / "settings" / "ads.json");
    nlohmann::json ads = nlohmann::json::parse(in);
    ads["network"]["fillRate"] = 5;
    assets.Write("settings/ads.json", ads.dump());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApp(Options::Parse({"--check-assets", "--assets", assets.Root().string()}));
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(said, "");
    EXPECT_EQ(out,
              "templates/Prefabs/Tools/Duster.json: the template 'Prefabs/Tools/Duster' that the game creates does "
              "not exist\n"
              "warning: settings/project.json: field 'layers' has more than 32 names\n"
              "settings/ads.json: field 'fillRate' must be a number from 0 to 1; the default stays\n");
}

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

// Each value as it is stored, and beside what the game would not use the reason it would not.
TEST(App, PrintingTheStoreShowsEveryValueAsStoredAndMarksWhatTheGameRefuses) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    { engine::PreferenceStore(file).SetInt("LevelReward", 3); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(db,
                     "INSERT INTO prefs VALUES ('LastLevel', 'int', 4294967304), ('MoneyCount', 'int', 1099511627776),"
                     " ('SoundOn', 'int', 'abc'), ('TUTORIAL', 'int', 3.7), ('MusicOn', 'int', 1),"
                     " ('VremeQuit', 'int', 5), ('Theme', 'string', 'dark')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(Options::Parse({"--print-prefs", "--prefs", file})), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "LastLevel=4294967304  (refused: outside 1 to 8)\n"
              "LevelReward=3\n"
              "MoneyCount=1099511627776  (refused: outside 0 to 2147483647)\n"
              "MusicOn=1\n"
              "SoundOn=abc  (refused: not a whole number)\n"
              "TUTORIAL=3.7  (refused: not a whole number)\n"
              "Theme=dark  (refused: not a key of the game)\n"
              "VremeQuit=5  (refused: a number, not a date and time)\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite"});
}

// A run whose progress cannot reach the store file (here its journal cannot be made, as on a full
// disk) plays on, and ends saying so with exit 1, not 0 after a line in the middle of the run.
TEST(App, ARunWhoseProgressCannotBeSavedSaysSoLastAndFails) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    std::filesystem::create_directory(file + "-journal");
    ::testing::internal::CaptureStderr();
    const int code = RunApp(Options::Parse({"--headless", "--scene", "Home", "--frames", "3", "--prefs", file}));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    const std::string last = "tidyrooms: this run's progress may not have been saved to " + file + " (";
    EXPECT_NE(said.find(last), std::string::npos) << said;
    EXPECT_EQ(said.back(), '\n');
    EXPECT_EQ(said.find('\n', said.find(last)), said.size() - 1) << said;  // the last line
}

struct EarlyEnd {
    std::vector<std::string> args;
    const char* says;  // the bot's one line
};

class BotsEndedEarly : public ::testing::TestWithParam<EarlyEnd> {};

// A run that ends before its bot has finished says where the bot was and why it stopped, never that
// it won or lost, and fails.
TEST_P(BotsEndedEarly, SayWhereTheyWereStopped) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunApp(Options::Parse(GetParam().args)), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string(GetParam().says) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    App, BotsEndedEarly,
    ::testing::Values(EarlyEnd{{"--headless", "--autoplay", "--frames", "10"},
                               "game: stopped after 10 frames before the first room, in 0.2 s"},
                      EarlyEnd{{"--headless", "--autoplay", "--room", "1", "--seconds", "3"},
                               "room 1: stopped after 3 s of game time at 0/24 tasks in 3.0 s of 285 s"}),
    [](const ::testing::TestParamInfo<EarlyEnd>& c) { return c.param.args.size() == 4 ? "Game" : "Room"; });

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

// A damaged, cut or foreign replay is one line and a usage error, before anything else is done.
TEST(App, AReplayThatCannotBeReadIsOneLineAndExitTwo) {
    TempFolder folder("replays");
    const std::pair<std::string, std::string> files[] = {
        {"cut.replay", "tidyrooms replay 1\nversion 1\nrun headless\noption --room 1\n12 down 1"},
        {"foreign.replay", "\x89PNG\r\n\x1a\n"},
        {"room.replay", "tidyrooms replay 1\nversion 1\nrun headless\noption --room 99\nend 1\n"}};
    for (const auto& [name, text] : files) {
        std::ofstream(folder.File(name), std::ios::binary) << text;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunApp(Options::Parse({"--headless", "--replay", folder.File(name)})), 2) << name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("tidyrooms: " + folder.File(name) + ": ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// Runs the app and gives its exit code, with what it printed on standard output and error.
int RunCaptured(const std::vector<std::string>& args, std::string& out, std::string& err) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApp(Options::Parse(args));
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return code;
}

// The monkey's pauses, screen changes and touches, recorded and played back with no other input,
// end the run with the monkey's own lines and the same exit code.
TEST(App, ARecordedRunPlaysBackToTheSameEnd) {
    TempFolder folder("record");
    const std::string file = folder.File("monkey.replay");
    std::string out, err, replayedOut, replayedErr;
    const int code = RunCaptured(
        {"--headless", "--room", "1", "--monkey", "60", "--seed", "11", "--size", "1440x1080", "--record", file}, out,
        err);
    ASSERT_TRUE(std::filesystem::exists(file)) << err;
    EXPECT_EQ(RunCaptured({"--headless", "--replay", file}, replayedOut, replayedErr), code) << replayedErr;
    EXPECT_EQ(replayedOut, out);
    EXPECT_NE(out.find("monkey: 60 events"), std::string::npos) << out;
    EXPECT_EQ(replayedErr.find("did not end as recorded"), std::string::npos) << replayedErr;
}

// A bot's run that fails leaves its replay in the working folder and says so beside the failure:
// the fault is one command away, and that command ends as the run did.
TEST(App, AFailedBotRunLeavesItsReplayBesideTheFailure) {
    TempFolder folder("fault");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root());
    std::string out, err, replayedOut, replayedErr;
    // The whole-game bot has nothing to press on the calendar's own screen: a minute on, it is stuck.
    EXPECT_EQ(
        RunCaptured({"--headless", "--autoplay", "--scene", "Calendar", "--fixed-dt", "0.1", "--seed", "2"}, out, err),
        1);
    std::filesystem::current_path(before);
    const std::string file = folder.File("tidyrooms-game-seed2.replay");
    EXPECT_NE(err.find("replay this run with: tidyrooms --replay " + file), std::string::npos) << err;
    EXPECT_NE(out.find("game: lost, stuck on Calendar"), std::string::npos) << out;
    EXPECT_EQ(RunCaptured({"--headless", "--replay", file}, replayedOut, replayedErr), 1);
    EXPECT_EQ(replayedOut, out);
    EXPECT_EQ(replayedErr, "") << replayedErr;
}

// A bot stopped by --frames found no fault: it leaves no replay unasked, and its recording plays back
// to the same stopped line, stopped for the recorded reason.
TEST(App, AStoppedBotsReplayEndsWhereItWasStopped) {
    TempFolder folder("stopped");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root());
    std::string out, err, replayedOut, replayedErr;
    EXPECT_EQ(RunCaptured({"--headless", "--room", "1", "--autoplay", "--seed", "2", "--frames", "90"}, out, err), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root())) << err;
    EXPECT_EQ(RunCaptured({"--headless", "--room", "1", "--autoplay", "--seed", "2", "--frames", "90", "--record",
                           "run.replay"},
                          out, err),
              1);
    std::filesystem::current_path(before);
    EXPECT_EQ(out, "room 1: stopped after 90 frames at 0/24 tasks in 1.5 s of 285 s\n");
    EXPECT_EQ(RunCaptured({"--headless", "--replay", folder.File("run.replay")}, replayedOut, replayedErr), 1);
    EXPECT_EQ(replayedOut, out);
    EXPECT_EQ(replayedErr, "") << replayedErr;
}

}  // namespace
