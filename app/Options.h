#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Boot.h"
#include "engine/platform/DateTime.h"
#include "engine/render/VisionFilter.h"

// One screen of a --tour: a scene by name, or a room (scene "Room") when room is set.
struct TourStep {
    std::string scene;
    std::optional<int> room;
    bool operator==(const TourStep&) const = default;
};

struct OptionRow;

// The command line of tidyrooms. Parse never exits; main decides from the result.
struct Options {
    bool help = false;
    bool headless = false;
    bool printPrefs = false;
    bool checkAssets = false;
    bool checkLayout = false;
    bool autoplay = false;
    bool frameStats = false;
    bool uncapped = false;
    bool redrawEveryFrame = false;
    bool relax = false;
    bool reducedMotion = false;
    bool preferReducedMotion = false;
    std::string lang;                  // a code of kLanguages, as written there
    std::vector<std::string> locales;  // the system's preferred locales as the browser page gives them
    std::string scene;
    std::optional<int> room;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<long> monkey;
    float fixedDt = 1.0f / 60.0f;
    std::optional<std::uint64_t> seed;
    std::string prefsPath;
    std::string logPath;
    std::string assetsDir;
    std::string screenshotPath;
    engine::Vision vision = engine::Vision::Normal;  // how the screenshot is seen
    std::string drawListPath;
    std::vector<TourStep> tour;  // the first step is where the run starts
    std::optional<std::pair<int, int>> size;
    std::optional<engine::DateTime> now;  // the local clock's start; it runs on from there
    bool fps = false;
    bool verbose = false;
    bool version = false;
    AdsChoice ads;
    std::optional<std::string> recordPath;  // empty: the user's data folder
    std::string replayPath;

    std::string error;  // non-empty: a usage error, exit code 2

    bool operator==(const Options&) const = default;

    static Options Parse(const std::vector<std::string>& args);
    static std::string HelpText();
    // The manual page (troff, section 6) from the same table as --help.
    static std::string ManPage(const std::string& version);
    // Every option, in the order --help lists them.
    static std::span<const OptionRow> Table();

    // An option as a replay keeps it: its name and its argument ("" for a switch).
    struct Kept {
        std::string name;
        std::string argument;
        bool operator==(const Kept&) const = default;
    };
    // The options a replay keeps (those that shape play, and the bot or monkey that watches), as a
    // command line would give them: parsed back, they give these options again.
    std::vector<Kept> Replayed() const;
    // These options with a recorded run's own in place of the command line's; error set when they
    // cannot be (a kept option this build refuses).
    Options Replaying(const std::vector<Kept>& recorded) const;

private:
    // What the options mean together once every one is read: a tour's start, --room's scene, the
    // options that exclude each other.
    void Settle();
    void Fail(const std::string& message);
};

// What an option is to the run as a whole, beyond the field it sets.
enum class OptionRole {
    Setting,   // shapes a run
    RunBound,  // gives a headless run its end (a count, a bot, a list of screens)
    Command,   // does its job and exits with no frame loop, so a headless run needs no bound
};

// One option: what the parser accepts, what --help and the manual page say, in one place.
struct OptionRow {
    std::string_view name = {};      // "--room"
    std::string_view argument = {};  // as --help shows it ("N"); empty for a switch
    std::string_view needs = {};     // what "--room needs ..." calls a missing argument
    // The help line. "{bounds}" stands for the list of the options that bound a headless run.
    std::string_view help = {};
    // The range a numeric argument must lie in (both ends included); unused for the others.
    double min = 0;
    double max = 0;
    // Reads the argument (empty for a switch) into the options: "" when it is accepted, else the
    // usage error.
    std::string (*set)(Options& options, const std::string& argument, const OptionRow& row) = nullptr;
    OptionRole role = OptionRole::Setting;
    std::string_view example = {};  // an argument it accepts (empty for a switch): --help's tests give it
    std::string_view alias = {};    // a second spelling, such as "-h"
    // The argument may be left out: the next word is taken only when it does not start with "-".
    bool optionalArgument = false;
    // Set for an option a replay keeps: its argument as a command line gives it ("" for a switch),
    // nothing when the options do not have it. A recording writes it into the replay's header, and
    // a replay takes it from there, never from the command line.
    std::optional<std::string> (*replayed)(const Options& options) = nullptr;
};
