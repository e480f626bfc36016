#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Boot.h"
#include "engine/platform/DateTime.h"

// One screen of a --tour: a scene by name, or a room (scene "Room") when room is set.
struct TourStep {
    std::string scene;
    std::optional<int> room;
    bool operator==(const TourStep&) const = default;
};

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
    std::string drawListPath;
    std::vector<TourStep> tour;  // the first step is where the run starts
    std::optional<std::pair<int, int>> size;
    std::optional<engine::DateTime> now;  // the local clock's start; it runs on from there
    bool fps = false;
    bool verbose = false;
    bool version = false;
    AdsChoice ads;

    std::string error;  // non-empty: a usage error, exit code 2

    static Options Parse(const std::vector<std::string>& args);
    static std::string HelpText();
    // The manual page (troff, section 6) from the same table as --help.
    static std::string ManPage(const std::string& version);
};
