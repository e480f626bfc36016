#include "Options.h"

#include <charconv>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "game/content/Rooms.h"

namespace {

struct OptionInfo {
    const char* name;
    const char* argument;
    const char* help;
    // The range a numeric argument must lie in (both ends included); unused for the others.
    double min = 0;
    double max = 0;
};

// A headless run is bounded to two days of game time, so no option can ask for a run without end.
constexpr double kLongestRunSeconds = 48 * 3600;

// The one list both the parser and --help read, so they cannot disagree.
constexpr OptionInfo kOptions[] = {
    {"--help", "", "print this list and exit"},
    {"--headless", "", "run without a window (needs --frames, --seconds or --autoplay)"},
    {"--scene", "NAME", "start in scene NAME, with the persistent objects the start-up screens create"},
    {"--room", "N", "enter room N (1 to 8); implies --scene Room", 1, kRoomCount},
    {"--frames", "N", "stop after N frames (at most 48 hours of frames at 60 per second)", 0, kLongestRunSeconds * 60},
    {"--seconds", "S", "stop after S seconds of game time (at most 48 hours)", 0, kLongestRunSeconds},
    {"--fixed-dt", "S", "the fixed time step of a headless run in seconds (default 1/60, at most 0.1)", 1e-6, 0.1},
    {"--seed", "N", "seed of the gameplay random stream (logged at start)"},
    {"--prefs", "FILE", "use FILE as the preference store (headless runs default to a fresh in-memory store)"},
    {"--print-prefs", "", "print every stored preference as key=value, sorted, and exit"},
    {"--log", "FILE",
     "write the debug log to FILE (windowed runs write it to tidyrooms.log in the user's data folder)"},
    {"--assets", "DIR", "where the built assets are (default: beside the executable)"},
    {"--size", "WxH",
     "screen size of a headless run (default 1920x1080), first window size otherwise; 16 to 8192 a side", 16, 8192},
    {"--screenshot", "FILE", "write the last frame of a headless run to FILE (PNG)"},
    {"--check-assets", "", "check every scene, template, room map and table, print one line per fault, and exit"},
    {"--check-layout", "", "lay out every screen and popup at four shapes, print one line per finding, and exit"},
    {"--autoplay", "",
     "let the bot play through touches alone and report: the whole game from the intro, or room N with --room"},
    {"--frame-stats", "",
     "print at exit the count, median, 99th percentile and maximum of the frame and its update, draw and present "
     "times"},
    {"--uncapped", "", "in a window: no frame sleep and no vsync, so a frame's real cost shows"},
    {"--tour", "LIST",
     "go through the screens of LIST in turn, 60 frames each, then stop: scene names and room numbers, such as "
     "Home,Map,1,Map,8"},
    {"--draw-list", "FILE", "write the last frame's draw calls to FILE, for the bare drawing loop of the benchmarks"},
    {"--now", "YYYY-MM-DDTHH:MM:SS", "start the local clock at this date and time; it runs on from there"},
    {"--fps", "", "show the frame rate in a corner of every screen"},
    {"--verbose", "", "show the debug log on the terminal too (it shows warnings and errors only)"},
    {"--version", "", "print the version and exit"},
    {"--ads", "MODE", "the ad network: off, test (test ads only), fill=P (share P of loads filled, 0 to 1), fail"},
    {"--monkey", "N",
     "send N seeded random touches, back presses, pauses and screen changes, checking the game after every frame: "
     "from the intro across every screen, or in room N with --room",
     1, 1e9},
};

const OptionInfo& Info(std::string_view name) {
    for (const OptionInfo& o : kOptions) {
        if (name == o.name) return o;
    }
    static const OptionInfo kNone{"", "", ""};
    return kNone;
}

// Whether a parsed number lies in its option's range; NaN lies in none.
bool InRange(std::string_view option, double value) {
    const OptionInfo& o = Info(option);
    return value >= o.min && value <= o.max;
}

std::string RangeText(std::string_view option) {
    const OptionInfo& o = Info(option);
    std::ostringstream out;
    out << std::setprecision(12) << o.min << " to " << o.max;
    return out.str();
}

// "16x16" for a square screen size of 16 pixels a side.
std::string SizeText(double side) {
    const std::string n = std::to_string(static_cast<int>(side));
    return n + "x" + n;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string Options::HelpText() {
    std::ostringstream out;
    out << "usage: tidyrooms [options]\n";
    for (const OptionInfo& o : kOptions) {
        std::string left = std::string(o.name) + (o.argument[0] ? std::string(" ") + o.argument : "");
        out << "  " << left << std::string(left.size() < 20 ? 20 - left.size() : 1, ' ') << o.help << "\n";
    }
    return out.str();
}

namespace {

// Text as troff shows it: backslashes and hyphens escaped, and no line that starts like a request.
std::string Troff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string Options::ManPage(const std::string& version) {
    std::ostringstream out;
    out << ".TH TIDYROOMS 6 \"\" \"tidyrooms " << Troff(version) << "\" \"Games\"\n"
        << ".SH NAME\ntidyrooms \\- tidy and clean eight rooms against the clock\n"
        << ".SH SYNOPSIS\n.B tidyrooms\n[\\fIoptions\\fR]\n"
        << ".SH DESCRIPTION\n"
        << "A casual touch game: the player tidies and cleans rooms against a countdown, dragging things to "
           "their place or into the trash, tapping what needs straightening or closing, and taking a duster, "
           "a brush or a sponge to the dirt.\n"
        << ".PP\nRun without options, the game opens a window. Escape is the back key and F11 toggles full "
           "screen. Headless runs need no display; they serve tests, bots and screenshots.\n"
        << ".SH OPTIONS\n";
    for (const OptionInfo& o : kOptions) {
        out << ".TP\n.B " << Troff(o.name);
        if (o.argument[0]) out << " \\fI" << Troff(o.argument) << "\\fR";
        out << "\n" << Troff(o.help) << "\n";
    }
    out << ".SH FILES\n"
        << ".TP\n.I ~/.local/share/TidyRooms/tidyrooms/prefs.sqlite\n"
           "The player's progress and settings. Removing it starts the game afresh, tutorial included; "
           "uninstalling the game leaves it in place.\n"
        << ".TP\n.I ~/.local/share/TidyRooms/tidyrooms/tidyrooms.log\n"
           "The debug log of the last windowed run.\n"
        << ".SH EXIT STATUS\n0 on success, 1 on a failure (a lost autoplay, a failed check, a file that "
           "cannot be written), 2 on a usage error.\n";
    return out.str();
}

Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    auto fail = [&](const std::string& message) {
        if (o.error.empty()) o.error = message;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= args.size()) {
                fail(a + " needs " + what);
                return "";
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--print-prefs")
            o.printPrefs = true;
        else if (a == "--check-assets")
            o.checkAssets = true;
        else if (a == "--check-layout")
            o.checkLayout = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--frame-stats")
            o.frameStats = true;
        else if (a == "--uncapped")
            o.uncapped = true;
        else if (a == "--fps")
            o.fps = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--now") {
            if (auto t = engine::DateTime::Parse(value("a date and time")))
                o.now = *t;
            else
                fail("--now takes a local date and time such as 2026-12-31T23:59:00");
        } else if (a == "--scene")
            o.scene = value("a scene name");
        else if (a == "--room") {
            int n = 0;
            if (!ParseNumber(value("a room number"), n) || !InRange(a, n))
                fail("--room takes a room number from " + RangeText(a));
            else
                o.room = n;
        } else if (a == "--frames") {
            long n = 0;
            if (!ParseNumber(value("a frame count"), n) || !InRange(a, static_cast<double>(n)))
                fail("--frames takes a whole number of frames from " + RangeText(a));
            else
                o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!ParseDouble(value("seconds"), s) || !InRange(a, s))
                fail("--seconds takes a number of seconds from " + RangeText(a));
            else
                o.seconds = s;
        } else if (a == "--fixed-dt") {
            double s = 0;
            if (!ParseDouble(value("seconds"), s) || !InRange(a, s))
                fail("--fixed-dt takes a step above 0 and at most 0.1 s");
            else
                o.fixedDt = static_cast<float>(s);
        } else if (a == "--monkey") {
            long n = 0;
            if (!ParseNumber(value("a number of events"), n) || !InRange(a, static_cast<double>(n)))
                fail("--monkey takes a number of events from " + RangeText(a));
            else
                o.monkey = n;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!ParseNumber(value("a seed"), n))
                fail("--seed takes a whole number");
            else
                o.seed = n;
        } else if (a == "--prefs")
            o.prefsPath = value("a file");
        else if (a == "--log")
            o.logPath = value("a file");
        else if (a == "--assets")
            o.assetsDir = value("a folder");
        else if (a == "--screenshot")
            o.screenshotPath = value("a file");
        else if (a == "--draw-list")
            o.drawListPath = value("a file");
        else if (a == "--tour") {
            std::stringstream list(value("a list of screens"));
            std::string step;
            o.tour.clear();
            while (std::getline(list, step, ',')) {
                int n = 0;
                if (step.empty()) {
                    fail("--tour takes screens parted by commas, such as Home,Map,1,Map,8");
                } else if (step.find_first_not_of("0123456789") != std::string::npos) {
                    o.tour.push_back({step, std::nullopt});
                } else if (!ParseNumber(step, n) || !InRange("--room", n)) {
                    fail("--tour takes room numbers from " + RangeText("--room"));
                } else {
                    o.tour.push_back({"Room", n});
                }
            }
            if (o.tour.empty()) fail("--tour takes screens parted by commas, such as Home,Map,1,Map,8");
        } else if (a == "--size") {
            const std::string s = value("WxH");
            const size_t x = s.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(s.substr(0, x), w) || !ParseNumber(s.substr(x + 1), h) ||
                !InRange(a, w) || !InRange(a, h))
                fail("--size takes WxH from " + SizeText(Info(a).min) + " to " + SizeText(Info(a).max) +
                     ", for example 1920x1080");
            else
                o.size = std::make_pair(w, h);
        } else if (a == "--ads") {
            const std::string m = value("off, test, fill=P or fail");
            double p = 0;
            if (m == "off")
                o.ads.mode = AdsChoice::Mode::Off;
            else if (m == "test")
                o.ads.mode = AdsChoice::Mode::Test;
            else if (m == "fail")
                o.ads.mode = AdsChoice::Mode::Fail;
            else if (m.rfind("fill=", 0) == 0 && ParseDouble(m.substr(5), p) && p >= 0 && p <= 1) {
                o.ads.mode = AdsChoice::Mode::Fill;
                o.ads.fillRate = static_cast<float>(p);
            } else {
                fail("--ads takes off, test, fill=P with P from 0 to 1, or fail");
            }
        } else {
            fail("unknown option " + a + " (see --help)");
        }
    }
    if (!o.tour.empty()) {
        if (!o.scene.empty() || o.room) fail("--tour starts at its first screen: leave out --scene and --room");
        if (o.autoplay || o.monkey)
            fail("--tour goes through its screens by itself: leave out --autoplay and --monkey");
        o.scene = o.tour.front().scene;
        o.room = o.tour.front().room;
    }
    if (o.room && o.scene.empty()) o.scene = "Room";
    if (o.room && o.scene != "Room") fail("--room needs the Room scene");
    if (o.headless && !o.frames && !o.seconds && !o.autoplay && !o.monkey && o.tour.empty() && !o.printPrefs &&
        !o.checkAssets && !o.checkLayout && !o.help && !o.version)
        fail("--headless needs --frames, --seconds, --autoplay, --monkey or --tour");
    if (o.monkey && o.autoplay) fail("--monkey and --autoplay both play: choose one");
    return o;
}
