/*
 * Checks that a recorded run survives being written as text and read back, and that damaged text
 * is refused with a useful message. A sample replay with every kind of input is turned into text,
 * parsed and compared with itself: straight from memory, with CR LF line ends, and through a real
 * file. A table of broken texts then goes to the same parser, and each row gives the start of the
 * error it must produce. Those errors name line numbers, so the table relies on the exact length
 * of the head most rows share.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/replay/Replay.h"
#include "tests/TestNames.h"
#include "tests/support/TempFolder.h"

namespace {

using Kind = ReplayEvent::Kind;

// A replay holding one of everything a run can record, texts that need escaping included.
Replay EveryKind() {
    Replay r;
    // The spaces and brackets check that the version line keeps everything after its first word.
    r.version = "0.1.0 (git 4ff9fe9c1a2b+)";
    r.headless = false;
    // Option values stay text. The seed is the largest unsigned 64-bit number, which a signed
    // integer or a double could not hold, and --autoplay is a switch, so its value is empty.
    r.options = {{"--room", "3"},       {"--seed", "18446744073709551615"}, {"--size", "1080x1920"},
                 {"--autoplay", ""},    {"--fixed-dt", "0.016666668"},      {"--now", "2027-01-02T10:00:00"},
                 {"--ads", "fill=0.25"}};
    // The flag is true for an int and false for a text. 4294967304 is 2^32 + 8, so a reader that
    // cut ints to 32 bits would give back 8. The key with spaces also ends in a backslash, which
    // must not swallow the gap between key and value, and its text ends in a space that trimming
    // would lose.
    r.store = {{"TUTORIAL", true, "1"},
               {"MoneyCount", true, "-2147483648"},
               {"Big", true, "4294967304"},
               {"VremeQuit", false, "2027-01-01T10:00:00"},
               {"a key with spaces\\", false, "a value\nover two lines\r and a \\ backslash "},
               {"Empty", false, ""}};
    // Frames may repeat but never fall, and the last one, 9, stays below the frame count of 10;
    // the parser refuses both other cases. A step of 0 seconds is valid, while an idle of 0 is
    // not.
    r.events = {{.frame = 0, .kind = Kind::Step, .seconds = 0.017f},
                {.frame = 0, .kind = Kind::Screen, .width = 1280, .height = 720},
                {.frame = 0, .kind = Kind::Down, .x = 0.1f, .y = -3.25f, .pointer = 0},
                {.frame = 1, .kind = Kind::Move, .x = 1919.999f, .y = 1e-7f, .pointer = 7},
                {.frame = 1, .kind = Kind::Up, .x = 20, .y = 30, .pointer = 7},
                {.frame = 5, .kind = Kind::Back},
                {.frame = 5, .kind = Kind::Pause},
                {.frame = 9, .kind = Kind::Resume},
                {.frame = 9, .kind = Kind::Step, .seconds = 0},
                {.frame = 9, .kind = Kind::Idle, .idleSeconds = 12.345678901234}};
    // The empty second result must come back as an item of its own rather than vanish as a blank
    // line.
    r.results = {"room 3: stopped by SIGTERM at 5/31 tasks in 12.0 s of 240 s", ""};
    r.stopped = "by SIGTERM";
    r.state = "scene Room, frame 10, game time 0.1667 s";
    r.frames = 10;
    return r;
}

// Every field, every input and every text comes back as it was, exactly: a float's shortest text
// reads back as the same float, and escaped texts keep each item on one line.
TEST(Replay, TextReadsBackAsTheSameReplay) {
    const Replay r = EveryKind();
    const std::string text = r.ToText();
    const ReplayRead read = Replay::Parse(text);
    ASSERT_TRUE(read.replay) << read.error << "\n" << text;
    EXPECT_EQ(*read.replay, r);
    EXPECT_EQ(read.replay->ToText(), text);
    // Three lines open the text (format, version, run) and three close it (stopped, state, end),
    // with one line per item between: 3 + 7 + 6 + 10 + 2 + 3 = 31 here. A line break left
    // unescaped in a store text would raise the count.
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 3 + r.options.size() + r.store.size() + r.events.size() + r.results.size() + 3);
    // A file carried through a system that ends lines with CR LF still reads.
    std::string crlf;
    // The sample's store text has a carriage return of its own, which must survive while the ones
    // added here are dropped.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ReplayRead fromCrlf = Replay::Parse(crlf);
    ASSERT_TRUE(fromCrlf.replay) << fromCrlf.error;
    EXPECT_EQ(*fromCrlf.replay, r);
}

TEST(Replay, FilesReadBackAndOnlyPlainFilesAreRead) {
    TempFolder folder("replay");
    const Replay r = EveryKind();
    ASSERT_TRUE(r.WriteFile(folder.File("run.replay")));
    const ReplayRead read = Replay::ReadFile(folder.File("run.replay"));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, r);
    // A folder and a missing path get different messages, both naming the path. Writing does not
    // create missing folders; it returns false.
    EXPECT_EQ(Replay::ReadFile(folder.Path()).error, folder.Path() + " is not a file");
    EXPECT_EQ(Replay::ReadFile(folder.File("none")).error, folder.File("none") + ": no such file");
    EXPECT_FALSE(r.WriteFile(folder.File("no/such/folder/run.replay")));
}

// One broken text and the error expected for it. The what field also becomes the test's name, so
// no two rows may turn into the same name.
struct Damage {
    std::string what;
    std::string text;
    std::string says;  // the error, or its start
};

// GoogleTest finds this by the argument's namespace and prints a failing row by its short name
// instead of its raw contents.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedReplays : public ::testing::TestWithParam<Damage> {};

// Whatever is wrong, the reader says what and where in one line, and gives no replay.
TEST_P(DamagedReplays, AreRefusedWithOneLine) {
    const ReplayRead read = Replay::Parse(GetParam().text);
    EXPECT_FALSE(read.replay);
    // Only the start is compared, so the rest of a message can be reworded freely. An error
    // shorter than expected is taken whole by substr and fails the comparison.
    EXPECT_EQ(read.error.substr(0, GetParam().says.size()), GetParam().says);
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
}

const std::string kHead = "tidyrooms replay 1\nversion 1\nrun headless\noption --room 1\n";

INSTANTIATE_TEST_SUITE_P(
    Replay, DamagedReplays,
    ::testing::Values(
        Damage{"empty", "", "an empty file"}, Damage{"foreign", "P3\n1 1\n255\n", "not a replay of tidyrooms"},
        Damage{"another format", "tidyrooms replay 2\nversion 1\n", "a replay in format 2"},
        Damage{"no version", "tidyrooms replay 1\nrun headless\nend 1\n", "line 2: no version line"},
        Damage{"no run line", "tidyrooms replay 1\nversion 1\nend 1\n", "line 3: no run line"},
        Damage{"cut in a line", kHead + "0 down 1 2 0\nend 1", "cut short: its last line"},
        Damage{"cut before the end", kHead + "0 down 1 2 0\n", "cut short: it does not end"},
        Damage{"something after the end", kHead + "end 1\n0 back\n", "line 6: something follows"},
        Damage{"an unknown option", kHead + "option --bogus\nend 1\n", "line 5: --bogus is not an option a replay"},
        Damage{"an option a replay does not keep", kHead + "option --prefs x\nend 1\n", "line 5: --prefs is not"},
        Damage{"a refused value", kHead + "option --seed -1\nend 1\n", "line 5: --seed takes a whole number"},
        Damage{"a switch with a value", kHead + "option --autoplay yes\nend 1\n", "line 5: --autoplay takes no"},
        Damage{"an option twice", kHead + "option --room 2\nend 1\n", "line 5: --room is given twice"},
        Damage{"options that exclude each other", kHead + "option --tour Map,1\nend 1\n",
               "line 6: the options before this line do not go together: --tour starts"},
        Damage{"a store line", kHead + "store real X 1.5\nend 1\n", "line 5: a store line is"},
        Damage{"a store int", kHead + "store int X 1.5\nend 1\n", "line 5: the store's int"},
        Damage{"a store escape", kHead + "store text X \\q\nend 1\n", "line 5: the store's text"},
        Damage{"a store key twice", kHead + "store int X 1\nstore text X a\nend 1\n", "line 6: the store names X"},
        Damage{"frames going back", kHead + "5 back\n4 back\nend 9\n", "line 6: the frames go back"},
        Damage{"an unknown input", kHead + "5 wiggle\nend 9\n", "line 5: no such input: 'wiggle'"},
        Damage{"a point not a number", kHead + "5 down nan 2 0\nend 9\n", "line 5: the down input"},
        Damage{"a point far away", kHead + "5 move 1e30 2 0\nend 9\n", "line 5: the move input"},
        Damage{"a pointer out of range", kHead + "5 up 1 2 -1\nend 9\n", "line 5: the up input"},
        Damage{"a word too many", kHead + "5 back 1\nend 9\n", "line 5: the back input"},
        Damage{"a screen of no size", kHead + "5 screen 0 600\nend 9\n", "line 5: the screen input"},
        Damage{"a step of no time", kHead + "5 step inf\nend 9\n", "line 5: the step input"},
        Damage{"an idle of no time", kHead + "5 idle 0\nend 9\n", "line 5: the idle input"},
        Damage{"an input after the end", kHead + "9 back\nend 9\n", "line 6: an input comes at frame 9"},
        Damage{"a frame count", kHead + "end many\n", "line 5: the end line's"},
        Damage{"a result after the state", kHead + "state x\nresult y\nend 1\n", "line 6: a result line follows"},
        Damage{"a second stopped line", kHead + "stopped a\nstopped b\nend 1\n", "line 6: a stopped line out of"},
        Damage{"a stray line", kHead + "hello\nend 1\n", "line 5: cannot be read here: 'hello'"}),
    [](const ::testing::TestParamInfo<Damage>& c) { return testnames::Words(c.param.what); });

}  // namespace
