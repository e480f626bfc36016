/*
 * Pins down how a command line becomes Options. Options::Parse reports a refusal in the error
 * field, which stays empty when the arguments are accepted, so the tests read either that text or
 * the parsed fields. The OptionTable tests walk Options::Table, build a command line from a row's
 * name and example, and hold the parser, the help text, the manual page and the replay list to
 * that row. The other tests use cases written by hand for single options, for pairs that exclude
 * each other and for the limits of numbers.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

TEST(Options, NowTakesOneLocalDateAndTime) {
    // The --fps behind the date shows that --now takes one word and leaves the next to be read as
    // an option.
    const Options ok = Options::Parse({"--now", "2026-12-31T23:59:00", "--fps"});
    EXPECT_EQ(ok.error, "");
    ASSERT_TRUE(ok.now.has_value());
    EXPECT_EQ(*ok.now, (engine::DateTime{2026, 12, 31, 23, 59, 0}));
    EXPECT_TRUE(ok.fps);
    EXPECT_FALSE(Options::Parse({}).now.has_value());
    EXPECT_FALSE(Options::Parse({}).fps);
    // Near misses: no time of day, a day February does not have, a zone suffix, and another
    // notation.
    for (const char* bad : {"2026-12-31", "2026-02-30T10:00:00", "2026-12-31T23:59:00Z", "31.12.2026 23:59"}) {
        const Options o = Options::Parse({"--now", bad});
        EXPECT_NE(o.error.find("--now takes a local date and time"), std::string::npos) << bad;
    }
    // With nothing after it, --now gets the message for a missing argument, not the one for a
    // malformed date.
    EXPECT_NE(Options::Parse({"--now"}).error.find("--now needs"), std::string::npos);
}

// The manual page and --help come from one table: every option --help lists has its entry.
TEST(Options, TheManualPageListsEveryOptionOfHelp) {
    const std::string man = Options::ManPage("1.2.3 (git abc)");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the page begins with this heading.
    EXPECT_EQ(man.rfind(".TH TIDYROOMS 6 \"\" \"tidyrooms 1.2.3 (git abc)\"", 0), 0u) << man.substr(0, 80);
    std::istringstream help(Options::HelpText());
    std::string line;
    int options = 0;
    while (std::getline(help, line)) {
        // Lines that do not open with two blanks and dashes are headings or running text and name
        // no option.
        if (line.rfind("  --", 0) != 0) continue;
        // The search for the closing blank starts behind the indent. In a line starting "  --fps "
        // it finds position 7, and 7 - 2 gives the five characters of "--fps".
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        std::string escaped;
        // The manual page writes a hyphen as a backslash and a hyphen, so --fixed-dt has to be
        // looked up as \-\-fixed\-dt.
        for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find(".B " + escaped), std::string::npos) << name;
        ++options;
    }
    // Without a lower bound, a new help layout that the loop no longer recognises would pass with
    // nothing checked.
    EXPECT_GE(options, 20);
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH OPTIONS", ".SH FILES", ".SH EXIT STATUS"})
        EXPECT_NE(man.find(section), std::string::npos) << section;
}

// Each row of the table is taken with its example argument and changes the options, and --help and
// the manual page describe it: a new option is one row, never a second list to keep in step.
TEST(OptionTable, EveryRowIsAcceptedAndDescribed) {
    const std::string help = Options::HelpText();
    const std::string man = Options::ManPage("1.2.3");
    // Gives the run an end, so that a row for --headless, which needs one, is accepted too.
    const std::vector<std::string> base{"--frames", "1"};
    for (const OptionRow& row : Options::Table()) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(row.help.empty());
        // Argument, example and the words for a missing argument go together: a row has all three
        // or none.
        EXPECT_EQ(row.argument.empty(), row.example.empty());
        EXPECT_EQ(row.argument.empty(), row.needs.empty());
        std::vector<std::string> args = base;
        args.push_back(name);
        if (!row.argument.empty()) args.emplace_back(row.example);
        const Options o = Options::Parse(args);
        EXPECT_EQ(o.error, "");
        // An example equal to what the base already gives would not show that the row has any
        // effect.
        EXPECT_NE(o, Options::Parse(base));
        if (!row.alias.empty()) {
            EXPECT_EQ(Options::Parse({std::string(row.alias)}), Options::Parse({name}));
        }
        if (row.optionalArgument) {
            // Such an option may stand bare in a run with a window, so the refusal is looked for
            // in a headless one. The frame count leaves the missing argument as the thing to
            // complain about, and only the start of the message is compared.
            EXPECT_EQ(Options::Parse({"--headless", "--frames", "1", name})
                          .error.rfind(name + " needs " + std::string(row.needs), 0),
                      0u);
        } else if (!row.argument.empty()) {
            EXPECT_EQ(Options::Parse({name}).error, name + " needs " + std::string(row.needs));
        }

        // The line break before and the blank after keep out a mention in running text and a
        // longer option that starts with the same name.
        const std::string left = "\n  " + name + (row.argument.empty() ? "" : " " + std::string(row.argument)) + " ";
        const size_t at = help.find(left);
        ASSERT_NE(at, std::string::npos);
        const std::string line = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
        // The entry must say something beyond its name. For --fps, left has 9 characters with its
        // line break, so the line needs at least 20.
        EXPECT_GT(line.size(), left.size() + 10) << line;
        std::string escaped;
        for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        // A switch ends its line in the manual page, while an option with an argument goes on
        // after a blank.
        EXPECT_NE(man.find(".B " + escaped + (row.argument.empty() ? "\n" : " ")), std::string::npos);
    }
    EXPECT_NE(Options::Parse({"--no-such-option"}).error, "");
}

// --help's line for --headless names exactly the options the parser takes as the end of a headless
// run; the commands (--help, --version, ...) need none.
TEST(OptionTable, TheHeadlessHelpNamesWhatEndsAHeadlessRun) {
    const std::string help = Options::HelpText();
    const size_t at = help.find("  --headless ");
    ASSERT_NE(at, std::string::npos);
    const std::string line = help.substr(at, help.find('\n', at) - at);
    for (const OptionRow& row : Options::Table()) {
        const std::string name(row.name);
        if (name == "--headless") continue;
        SCOPED_TRACE(name);
        // No frame count is added here, so whether the line is accepted depends on the row itself.
        std::vector<std::string> args{"--headless", name};
        if (!row.argument.empty()) args.emplace_back(row.example);
        const Options o = Options::Parse(args);
        // The role decides both checks: a Setting is refused for want of an end, a RunBound is
        // accepted and named in the help line, and any other role is accepted but not named there.
        EXPECT_EQ(o.error.empty(), row.role != OptionRole::Setting) << o.error;
        EXPECT_EQ(line.find(name) != std::string::npos, row.role == OptionRole::RunBound) << line;
        if (row.role == OptionRole::Setting) {
            // The 16 characters are exactly the length of the expected words.
            EXPECT_EQ(o.error.substr(0, 16), "--headless needs");
        }
    }
}

// An option a replay keeps is written back as a command line gives it and reads back as the same
// options; a replay takes these from its file, so the command line may not give them beside it.
TEST(OptionTable, WhatAReplayKeepsReadsBackAndComesOnlyFromTheReplay) {
    const Options defaults = Options::Parse({});
    // The time step is written out even when it was left at its default, so a recorded run states
    // it itself.
    EXPECT_EQ(defaults.Replayed(), (std::vector<Options::Kept>{{"--fixed-dt", "0.016666668"}}));
    EXPECT_EQ(Options{}.Replaying(defaults.Replayed()), defaults);
    int kept = 0;
    for (const OptionRow& row : Options::Table()) {
        if (!row.replayed) continue;
        const std::string name(row.name);
        SCOPED_TRACE(name);
        ++kept;
        std::vector<std::string> args{name};
        if (!row.argument.empty()) args.emplace_back(row.example);
        const Options o = Options::Parse(args);
        ASSERT_EQ(o.error, "");
        const std::vector<Options::Kept> written = o.Replayed();
        // A list equal to the default one would mean that the option was lost in writing.
        EXPECT_NE(written, defaults.Replayed());
        std::vector<std::string> again;
        for (const Options::Kept& k : written) {
            again.push_back(k.name);
            // A switch is written with an empty argument. Passing that on would add an empty word
            // to the command line.
            if (!k.argument.empty()) again.push_back(k.argument);
        }
        // There are two ways back, through the parser and directly through Replaying, and both
        // must end at the same options.
        EXPECT_EQ(Options::Parse(again), o);
        EXPECT_EQ(Options{}.Replaying(written), o);
        args.insert(args.begin(), {"--replay", "run.replay"});
        EXPECT_EQ(Options::Parse(args).error, "--replay plays the recorded run's own " + name + ": leave it out");
    }
    // Keeps the loop from passing with hardly any row marked as replayed.
    EXPECT_GE(kept, 10);
    // A tour's first screen is its own, so neither --scene nor --room is written beside it.
    const Options tour = Options::Parse({"--tour", "2,Map,Home", "--seed", "5"});
    // The tour also sets the scene and room fields, here Room and 2. Written out as --room 2
    // beside --tour, they would make a command line the parser refuses.
    EXPECT_EQ(Options{}.Replaying(tour.Replayed()), tour);
}

TEST(Options, RecordTakesAFileOrTheDataFolderAndNeverBesideAReplay) {
    // The word after --record starts with dashes, so it is not taken for the file. The path is
    // then set but empty, which differs from a path not set at all.
    EXPECT_EQ(Options::Parse({"--record", "--fps"}).recordPath, std::optional<std::string>(""));
    EXPECT_EQ(Options::Parse({"--record", "run.replay", "--fps"}).recordPath, std::optional<std::string>("run.replay"));
    EXPECT_EQ(Options::Parse({"--headless", "--autoplay", "--record", "run.replay"}).error, "");
    // Same line as above without the file: --autoplay already ends the run, so the missing file is
    // what gets refused.
    EXPECT_NE(
        Options::Parse({"--headless", "--autoplay", "--record"}).error.find("--record needs a file in a headless run"),
        std::string::npos);
    EXPECT_EQ(Options::Parse({"--replay", "a.replay", "--record", "b.replay"}).error,
              "--replay and --record: choose one");
    // An empty word given on purpose is refused, unlike the bare --record above.
    EXPECT_EQ(Options::Parse({"--record", ""}).error, "--record needs a file; \"\" names none");
    EXPECT_NE(Options::Parse({"--headless", "--replay", ""}).error.find("names none"), std::string::npos);
    EXPECT_NE(Options::Parse({"--replay", "a.replay", "--prefs", "p.sqlite"}).error.find("leave out --prefs"),
              std::string::npos);
    // What only shows or bounds the run may go with a replay: a replay cut short at a frame, shot.
    EXPECT_EQ(Options::Parse({"--headless", "--replay", "a.replay", "--frames", "30", "--screenshot", "x.png"}).error,
              "");
}

TEST(Options, VersionAndVerboseAreSwitches) {
    const Options o = Options::Parse({"--verbose", "--version", "--headless"});
    EXPECT_EQ(o.error, "");  // --version needs no frame count, even headless
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.version);
}

// One command line and whether parsing it must leave the error empty.
struct OptionCase {
    std::vector<std::string> args;
    bool accepted;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// OptionCase. It lets a failing case show its arguments instead of raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class OptionNumbers : public ::testing::TestWithParam<OptionCase> {};

// Numbers that are not finite or out of their range are usage errors, never a run that cannot end
// or a clock that turns to NaN.
TEST_P(OptionNumbers, TakeOnlyFiniteValuesInTheirRange) {
    const Options o = Options::Parse(GetParam().args);
    EXPECT_EQ(o.error.empty(), GetParam().accepted) << o.error;
}

// Accepted and refused values stand side by side. 4294967297 is 2^32 + 1 and would become 1 if cut
// to 32 bits before the range check, while 1e300 is finite and still too large. The later rows
// cover options that exclude each other: --monkey with --autoplay, and --tour with --room or
// --autoplay.
INSTANTIATE_TEST_SUITE_P(Table, OptionNumbers,
                         ::testing::Values(OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "0.02"}, true},
                                           OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "nan"}, false},
                                           OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "inf"}, false},
                                           OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "-nan"}, false},
                                           OptionCase{{"--headless", "--seconds", "nan"}, false},
                                           OptionCase{{"--headless", "--seconds", "inf"}, false},
                                           OptionCase{{"--headless", "--seconds", "1e300"}, false},
                                           OptionCase{{"--headless", "--seconds", "172800"}, true},
                                           OptionCase{{"--headless", "--frames", "4294967297"}, false},
                                           OptionCase{{"--headless", "--frames", "10368000"}, true},
                                           OptionCase{{"--headless", "--frames", "1", "--size", "8193x600"}, false},
                                           OptionCase{{"--headless", "--frames", "1", "--room", "9"}, false},
                                           OptionCase{{"--headless", "--room", "1", "--monkey", "1000"}, true},
                                           OptionCase{{"--headless", "--room", "1", "--monkey", "0"}, false},
                                           OptionCase{{"--headless", "--monkey", "1000"}, true},
                                           OptionCase{{"--headless", "--monkey", "5", "--autoplay"}, false},
                                           OptionCase{{"--headless", "--tour", "Home,Map,1"}, true},
                                           OptionCase{{"--tour", "Map,9"}, false},
                                           OptionCase{{"--tour", "Map,,1"}, false}, OptionCase{{"--tour", ""}, false},
                                           OptionCase{{"--tour", "Map,1", "--room", "2"}, false},
                                           OptionCase{{"--tour", "Map,1", "--autoplay"}, false}));

// An empty name is refused for every option that takes one, not taken for "none" in silence.
TEST(Options, AnEmptyNameIsRefused) {
    for (const char* option : {"--scene", "--prefs", "--log", "--assets", "--screenshot", "--draw-list"}) {
        const Options o = Options::Parse({"--headless", "--frames", "1", option, ""});
        // Two searches, because the words between them differ from option to option.
        EXPECT_NE(o.error.find(std::string(option) + " needs "), std::string::npos) << o.error;
        EXPECT_NE(o.error.find("; \"\" names none"), std::string::npos) << o.error;
    }
}

// A tour starts at its first screen: a room number there is the Room scene with that room.
TEST(Options, ATourStartsAtItsFirstScreen) {
    const Options o = Options::Parse({"--tour", "2,Map,Home"});
    ASSERT_EQ(o.error, "");
    // Neither --scene nor --room was given: both fields come from the first step, while Map and
    // Home carry no room.
    EXPECT_EQ(o.scene, "Room");
    EXPECT_EQ(o.room, 2);
    EXPECT_EQ(o.tour, (std::vector<TourStep>{{"Room", 2}, {"Map", std::nullopt}, {"Home", std::nullopt}}));
}

// ---- --ads ----

struct AdsOptionCase {
    std::string value;
    AdsChoice::Mode mode;
    float fillRate;
    bool error;
};

class AdsOptionTest : public ::testing::TestWithParam<AdsOptionCase> {};

TEST_P(AdsOptionTest, ChoosesTheNetworkOrRefusesTheValue) {
    // The frame count satisfies --headless, so an error here comes from the value of --ads.
    const Options o = Options::Parse({"--headless", "--frames", "1", "--ads", GetParam().value});
    EXPECT_EQ(!o.error.empty(), GetParam().error) << o.error;
    if (GetParam().error) return;
    EXPECT_EQ(o.ads.mode, GetParam().mode);
    EXPECT_FLOAT_EQ(o.ads.fillRate, GetParam().fillRate);
}

// The fill rate may be 0 but not 1.5, and "fill=" without a number is refused rather than read as
// 0.
INSTANTIATE_TEST_SUITE_P(Ads, AdsOptionTest,
                         ::testing::Values(AdsOptionCase{"off", AdsChoice::Mode::Off, 1, false},
                                           AdsOptionCase{"test", AdsChoice::Mode::Test, 1, false},
                                           AdsOptionCase{"fail", AdsChoice::Mode::Fail, 1, false},
                                           AdsOptionCase{"fill=0.25", AdsChoice::Mode::Fill, 0.25f, false},
                                           AdsOptionCase{"fill=0", AdsChoice::Mode::Fill, 0, false},
                                           AdsOptionCase{"fill=1.5", AdsChoice::Mode::Settings, 1, true},
                                           AdsOptionCase{"fill=", AdsChoice::Mode::Settings, 1, true},
                                           AdsOptionCase{"sometimes", AdsChoice::Mode::Settings, 1, true}));

TEST(AdsOption, WithoutItTheSettingsDecide) {
    // Settings is the mode left when --ads is absent, so the parser itself picks no network.
    EXPECT_EQ(Options::Parse({"--headless", "--frames", "1"}).ads.mode, AdsChoice::Mode::Settings);
    EXPECT_NE(Options::HelpText().find("--ads MODE"), std::string::npos);
}

}  // namespace
