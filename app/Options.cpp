#include "app/Options.h"

#include <charconv>
#include <iomanip>
#include <sstream>

#include "app/ExactNumber.h"
#include "game/state/Language.h"
#include "game/state/Rooms.h"

namespace {

// A headless run is bounded to two days of game time, so no option can ask for a run without end.
constexpr double kLongestRunSeconds = 48 * 3600;

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Whether a parsed number lies in its option's range; NaN lies in none.
bool InRange(const OptionRow& row, double value) { return value >= row.min && value <= row.max; }

std::string RangeText(const OptionRow& row) {
    std::ostringstream out;
    out << std::setprecision(12) << row.min << " to " << row.max;
    return out.str();
}

// "16x16" for a square screen size of 16 pixels a side.
std::string SizeText(double side) {
    const std::string n = std::to_string(static_cast<int>(side));
    return n + "x" + n;
}

const OptionRow& Row(std::string_view name);

template <bool Options::*Field>
std::string Switch(Options& o, const std::string&, const OptionRow&) {
    o.*Field = true;
    return "";
}

// An empty name would be taken for "none" (a store in memory, the default assets, no screenshot)
// without a word: it is refused as what it is.
template <std::string Options::*Field>
std::string Text(Options& o, const std::string& argument, const OptionRow& row) {
    if (argument.empty()) return std::string(row.name) + " needs " + std::string(row.needs) + "; \"\" names none";
    o.*Field = argument;
    return "";
}

template <bool Options::*Field>
std::optional<std::string> ShownSwitch(const Options& o) {
    return o.*Field ? std::optional<std::string>("") : std::nullopt;
}

template <class T, std::optional<T> Options::*Field>
std::optional<std::string> ShownNumber(const Options& o) {
    return o.*Field ? std::optional<std::string>(std::to_string(*(o.*Field))) : std::nullopt;
}

std::string AdsText(const AdsChoice& ads) {
    switch (ads.mode) {
        case AdsChoice::Mode::Off:
            return "off";
        case AdsChoice::Mode::Test:
            return "test";
        case AdsChoice::Mode::Fill:
            return "fill=" + FloatText(ads.fillRate);
        case AdsChoice::Mode::Fail:
            return "fail";
        case AdsChoice::Mode::Settings:
            break;
    }
    return "";
}

std::string TourText(const std::vector<TourStep>& tour) {
    std::string text;
    for (const TourStep& step : tour) {
        if (!text.empty()) text += ",";
        text += step.room ? std::to_string(*step.room) : step.scene;
    }
    return text;
}

// A whole number in the row's range into the field, or the row's refusal ("<name> takes <what> from <range>").
template <class T, std::optional<T> Options::*Field>
std::string WholeNumber(Options& o, const std::string& argument, const OptionRow& row, std::string_view what) {
    T n = 0;
    if (!ReadNumber(argument, n) || !InRange(row, static_cast<double>(n)))
        return std::string(row.name) + " takes " + std::string(what) + " from " + RangeText(row);
    o.*Field = n;
    return "";
}

std::string SetLanguage(Options& o, const std::string& argument, const OptionRow& row) {
    const LanguageRow* language = Language::Find(argument);
    if (!language) {
        std::string codes;
        for (const LanguageRow& l : kLanguages) codes += std::string(codes.empty() ? "" : ", ") + l.code;
        return std::string(row.name) + " takes one of " + codes;
    }
    o.lang = language->code;
    return "";
}

std::string SetLocales(Options& o, const std::string& argument, const OptionRow&) {
    std::stringstream list(argument);
    o.locales.clear();
    for (std::string locale; std::getline(list, locale, ',');) {
        if (!locale.empty()) o.locales.push_back(locale);
    }
    return "";
}

std::string SetTour(Options& o, const std::string& argument, const OptionRow& row) {
    const std::string usage = std::string(row.name) + " takes screens parted by commas, such as Home,Map,1,Map,8";
    const OptionRow& room = Row("--room");
    std::stringstream list(argument);
    std::string step, error;
    o.tour.clear();
    while (std::getline(list, step, ',')) {
        int n = 0;
        if (step.empty()) {
            if (error.empty()) error = usage;
        } else if (step.find_first_not_of("0123456789") != std::string::npos) {
            o.tour.push_back({step, std::nullopt});
        } else if (!ReadNumber(step, n) || !InRange(room, n)) {
            if (error.empty()) error = std::string(row.name) + " takes room numbers from " + RangeText(room);
        } else {
            o.tour.push_back({"Room", n});
        }
    }
    if (o.tour.empty() && error.empty()) error = usage;
    return error;
}

std::string SetSize(Options& o, const std::string& argument, const OptionRow& row) {
    const size_t x = argument.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ReadNumber(argument.substr(0, x), w) || !ReadNumber(argument.substr(x + 1), h) ||
        !InRange(row, w) || !InRange(row, h))
        return std::string(row.name) + " takes WxH from " + SizeText(row.min) + " to " + SizeText(row.max) +
               ", for example 1920x1080";
    o.size = std::make_pair(w, h);
    return "";
}

std::string SetAds(Options& o, const std::string& m, const OptionRow& row) {
    double p = 0;
    if (m == "off") {
        o.ads.mode = AdsChoice::Mode::Off;
    } else if (m == "test") {
        o.ads.mode = AdsChoice::Mode::Test;
    } else if (m == "fail") {
        o.ads.mode = AdsChoice::Mode::Fail;
    } else if (m.rfind("fill=", 0) == 0 && ParseDouble(m.substr(5), p) && p >= row.min && p <= row.max) {
        o.ads.mode = AdsChoice::Mode::Fill;
        o.ads.fillRate = static_cast<float>(p);
    } else {
        return std::string(row.name) + " takes off, test, fill=P with P from 0 to 1, or fail";
    }
    return "";
}

// The one list the parser, --help and the manual page read, so they cannot disagree.
const OptionRow kOptions[] = {
    {.name = "--help",
     .help = "print this list and exit",
     .set = Switch<&Options::help>,
     .role = OptionRole::Command,
     .alias = "-h"},
    {.name = "--headless", .help = "run without a window (needs {bounds})", .set = Switch<&Options::headless>},
    {.name = "--scene",
     .argument = "NAME",
     .needs = "a scene name",
     .help = "start in scene NAME, with the persistent objects the start-up screens create",
     .set = Text<&Options::scene>,
     .example = "Map",
     // A tour names its first screen itself, and --room its scene.
     .replayed = [](const Options& o) -> std::optional<std::string> {
         if (o.scene.empty() || o.room || !o.tour.empty()) return std::nullopt;
         return o.scene;
     }},
    {.name = "--room",
     .argument = "N",
     .needs = "a room number",
     .help = "enter room N (1 to 8); implies --scene Room",
     .min = 1,
     .max = kRoomCount,
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         return WholeNumber<int, &Options::room>(o, a, row, "a room number");
     },
     .example = "2",
     .replayed = [](const Options& o) -> std::optional<std::string> {
         if (!o.tour.empty()) return std::nullopt;
         return ShownNumber<int, &Options::room>(o);
     }},
    {.name = "--frames",
     .argument = "N",
     .needs = "a frame count",
     .help = "stop after N frames (at most 48 hours of frames at 60 per second)",
     .min = 0,
     .max = kLongestRunSeconds * 60,
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         return WholeNumber<long, &Options::frames>(o, a, row, "a whole number of frames");
     },
     .role = OptionRole::RunBound,
     .example = "10"},
    {.name = "--seconds",
     .argument = "S",
     .needs = "seconds",
     .help = "stop after S seconds of game time (at most 48 hours)",
     .min = 0,
     .max = kLongestRunSeconds,
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         double s = 0;
         if (!ParseDouble(a, s) || !InRange(row, s))
             return std::string(row.name) + " takes a number of seconds from " + RangeText(row);
         o.seconds = s;
         return "";
     },
     .role = OptionRole::RunBound,
     .example = "2.5"},
    {.name = "--fixed-dt",
     .argument = "S",
     .needs = "seconds",
     .help = "the fixed time step of a headless run in seconds (default 1/60, at most 0.1)",
     .min = 1e-6,
     .max = 0.1,
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         double s = 0;
         if (!ParseDouble(a, s) || !InRange(row, s))
             return std::string(row.name) + " takes a step in seconds from " + RangeText(row);
         o.fixedDt = static_cast<float>(s);
         return "";
     },
     .example = "0.02",
     // Always kept, so a replay does not depend on the default of the build that plays it.
     .replayed = [](const Options& o) -> std::optional<std::string> { return FloatText(o.fixedDt); }},
    {.name = "--seed",
     .argument = "N",
     .needs = "a seed",
     .help = "seed of the gameplay random stream (logged at start)",
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         std::uint64_t n = 0;
         if (!ReadNumber(a, n)) return std::string(row.name) + " takes a whole number";
         o.seed = n;
         return "";
     },
     .example = "7",
     .replayed = ShownNumber<std::uint64_t, &Options::seed>},
    {.name = "--prefs",
     .argument = "FILE",
     .needs = "a file",
     .help = "use FILE as the preference store (headless runs default to a fresh in-memory store)",
     .set = Text<&Options::prefsPath>,
     .example = "prefs.sqlite"},
    {.name = "--print-prefs",
     .help = "print every stored preference as key=value, sorted, marking each value the game would refuse, and exit",
     .set = Switch<&Options::printPrefs>,
     .role = OptionRole::Command},
    {.name = "--log",
     .argument = "FILE",
     .needs = "a file",
     .help = "write the debug log to FILE (windowed runs write it to tidyrooms.log in the user's data folder)",
     .set = Text<&Options::logPath>,
     .example = "run.log"},
    {.name = "--assets",
     .argument = "DIR",
     .needs = "a folder",
     .help = "where the built assets are (default: beside the executable)",
     .set = Text<&Options::assetsDir>,
     .example = "build/dev/assets"},
    {.name = "--size",
     .argument = "WxH",
     .needs = "WxH",
     .help = "screen size of a headless run (default 1920x1080), first window size otherwise; 16 to 8192 a side",
     .min = 16,
     .max = 8192,
     .set = SetSize,
     .example = "1440x1080",
     .replayed = [](const Options& o) -> std::optional<std::string> {
         if (!o.size) return std::nullopt;
         return std::to_string(o.size->first) + "x" + std::to_string(o.size->second);
     }},
    {.name = "--screenshot",
     .argument = "FILE",
     .needs = "a file",
     .help = "write the last frame of a headless run to FILE (PNG)",
     .set = Text<&Options::screenshotPath>,
     .example = "shot.png"},
    {.name = "--vision",
     .argument = "KIND",
     .needs = "deuteranopia, protanopia or tritanopia",
     .help = "write the screenshot as a player with that colour blindness sees it (deuteranopia, protanopia, "
             "tritanopia)",
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         const std::optional<engine::Vision> vision = engine::VisionFilter::Parse(a);
         if (!vision) return std::string(row.name) + " takes deuteranopia, protanopia or tritanopia";
         o.vision = *vision;
         return "";
     },
     .example = "deuteranopia"},
    {.name = "--check-assets",
     .help = "check every scene, template, room map and table, print one line per fault, and exit",
     .set = Switch<&Options::checkAssets>,
     .role = OptionRole::Command},
    {.name = "--check-layout",
     .help = "lay out every screen and popup at four shapes, print one line per finding, and exit",
     .set = Switch<&Options::checkLayout>,
     .role = OptionRole::Command},
    {.name = "--autoplay",
     .help = "let the bot play through touches alone and report: the whole game from the intro, or room N with "
             "--room",
     .set = Switch<&Options::autoplay>,
     .role = OptionRole::RunBound,
     .replayed = ShownSwitch<&Options::autoplay>},
    {.name = "--monkey",
     .argument = "N",
     .needs = "a number of events",
     .help = "send N seeded random touches, back presses, pauses and screen changes, checking the game after every "
             "frame: from the intro across every screen, or in room N with --room",
     .min = 1,
     .max = 1e9,
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         return WholeNumber<long, &Options::monkey>(o, a, row, "a number of events");
     },
     .role = OptionRole::RunBound,
     .example = "100",
     .replayed = ShownNumber<long, &Options::monkey>},
    {.name = "--frame-stats",
     .help = "print at exit the count, median, 99th percentile and maximum of the frame and its update, draw and "
             "present times, the frames drawn and left undrawn, and the processor time used",
     .set = Switch<&Options::frameStats>},
    {.name = "--relax",
     .help = "play this run's rooms without a countdown (relaxed mode), whatever the settings say",
     .set = Switch<&Options::relax>,
     .replayed = ShownSwitch<&Options::relax>},
    {.name = "--reduced-motion",
     .help = "leave out or keep still the room's effects for this run, whatever the settings say",
     .set = Switch<&Options::reducedMotion>,
     .replayed = ShownSwitch<&Options::reducedMotion>},
    {.name = "--prefer-reduced-motion",
     .help = "reduced motion unless the player's stored settings choose otherwise (the browser page passes it when "
             "the device asks for less motion)",
     .set = Switch<&Options::preferReducedMotion>,
     .replayed = ShownSwitch<&Options::preferReducedMotion>},
    {.name = "--lang",
     .argument = "CODE",
     .needs = "a language",
     .help = "show this run's texts in language CODE (en, es, de, fr or pt-BR), whatever the settings or the system "
             "say",
     .set = SetLanguage,
     .example = "es",
     .replayed = [](const Options& o) -> std::optional<std::string> {
         if (o.lang.empty()) return std::nullopt;
         return o.lang;
     }},
    {.name = "--locales",
     .argument = "LIST",
     .needs = "a list of locales",
     .help = "take LIST, locales parted by commas such as de-AT,en-US, for the system's preferred ones (the browser "
             "page passes its own)",
     .set = SetLocales,
     .example = "de-AT,en-US"},
    {.name = "--uncapped",
     .help = "in a window: no frame sleep and no vsync, every frame drawn, so a frame's real cost shows",
     .set = Switch<&Options::uncapped>},
    {.name = "--redraw-every-frame",
     .help = "in a window: draw every frame at the display's rate even when nothing on the screen changes (to "
             "measure what a still screen saves)",
     .set = Switch<&Options::redrawEveryFrame>},
    {.name = "--tour",
     .argument = "LIST",
     .needs = "a list of screens",
     .help = "go through the screens of LIST in turn, 60 frames each, then stop: scene names and room numbers, such "
             "as Home,Map,1,Map,8",
     .set = SetTour,
     .role = OptionRole::RunBound,
     .example = "Home,Map,1",
     .replayed = [](const Options& o) -> std::optional<std::string> {
         if (o.tour.empty()) return std::nullopt;
         return TourText(o.tour);
     }},
    {.name = "--draw-list",
     .argument = "FILE",
     .needs = "a file",
     .help = "write the last frame's draw calls to FILE, for the bare drawing loop of the benchmarks",
     .set = Text<&Options::drawListPath>,
     .example = "draws.txt"},
    {.name = "--now",
     .argument = "YYYY-MM-DDTHH:MM:SS",
     .needs = "a date and time",
     .help = "start the local clock at this date and time; it runs on from there",
     .set = [](Options& o, const std::string& a, const OptionRow& row) -> std::string {
         const std::optional<engine::DateTime> t = engine::DateTime::Parse(a);
         if (!t) return std::string(row.name) + " takes a local date and time such as 2026-12-31T23:59:00";
         o.now = *t;
         return "";
     },
     .example = "2027-01-02T10:00:00",
     .replayed = [](const Options& o) -> std::optional<std::string> {
         if (!o.now) return std::nullopt;
         return o.now->ToText();
     }},
    {.name = "--fps",
     .help = "show the frame rate in a corner of every screen",
     .set = Switch<&Options::fps>,
     .replayed = ShownSwitch<&Options::fps>},
    {.name = "--verbose",
     .help = "show the debug log on the terminal too (it shows warnings and errors only)",
     .set = Switch<&Options::verbose>},
    {.name = "--version",
     .help = "print the version and exit",
     .set = Switch<&Options::version>,
     .role = OptionRole::Command},
    {.name = "--ads",
     .argument = "MODE",
     .needs = "off, test, fill=P or fail",
     .help = "the ad network: off, test (test ads only), fill=P (share P of loads filled, 0 to 1), fail",
     .min = 0,
     .max = 1,
     .set = SetAds,
     .example = "fill=0.5",
     .replayed = [](const Options& o) -> std::optional<std::string> {
         if (o.ads.mode == AdsChoice::Mode::Settings) return std::nullopt;
         return AdsText(o.ads);
     }},
    {.name = "--record",
     .argument = "[FILE]",
     .needs = "a file",
     .help = "write a replay of the run to FILE: its build, the options that shape play, the store it starts on and "
             "every input with its frame; without FILE, a window's run writes it into the user's data folder",
     .set = [](Options& o, const std::string& a, const OptionRow&) -> std::string {
         o.recordPath = a;
         return "";
     },
     .example = "run.replay",
     .optionalArgument = true},
    {.name = "--replay",
     .argument = "FILE",
     .needs = "a replay file",
     .help = "play a replay back, headless or in a window, with no other input; it ends as the recorded run did, or "
             "says where it went otherwise",
     .set = Text<&Options::replayPath>,
     .role = OptionRole::RunBound,
     .example = "run.replay"},
};

const OptionRow* Find(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (name == row.name || (!row.alias.empty() && name == row.alias)) return &row;
    }
    return nullptr;
}

const OptionRow& Row(std::string_view name) { return *Find(name); }

// "--frames, --seconds, --autoplay, --monkey or --tour": the options that end a headless run.
std::string RunBounds() {
    std::vector<std::string_view> names;
    for (const OptionRow& row : kOptions) {
        if (row.role == OptionRole::RunBound) names.push_back(row.name);
    }
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += names[i];
    }
    return list;
}

std::string HelpOf(const OptionRow& row) {
    std::string help(row.help);
    if (const size_t at = help.find("{bounds}"); at != std::string::npos) help.replace(at, 8, RunBounds());
    return help;
}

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

std::span<const OptionRow> Options::Table() { return kOptions; }

std::string Options::HelpText() {
    std::ostringstream out;
    out << "usage: tidyrooms [options]\n";
    for (const OptionRow& o : kOptions) {
        std::string left = std::string(o.name) + (o.argument.empty() ? "" : " " + std::string(o.argument));
        out << "  " << left << std::string(left.size() < 20 ? 20 - left.size() : 1, ' ') << HelpOf(o) << "\n";
    }
    return out.str();
}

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
    for (const OptionRow& o : kOptions) {
        out << ".TP\n.B " << Troff(std::string(o.name));
        if (!o.argument.empty()) out << " \\fI" << Troff(std::string(o.argument)) << "\\fR";
        out << "\n" << Troff(HelpOf(o)) << "\n";
    }
    out << ".SH FILES\n"
        << ".TP\n.I $XDG_DATA_HOME/TidyRooms/tidyrooms/prefs.sqlite\n"
           "The player's progress and settings; $XDG_DATA_HOME is ~/.local/share when it is not set. "
           "Removing the file starts the game afresh, tutorial included; uninstalling the game leaves it "
           "in place.\n"
        << ".TP\n.I $XDG_DATA_HOME/TidyRooms/tidyrooms/tidyrooms.log\n"
           "The debug log of the last windowed run; tidyrooms.log.1 to tidyrooms.log.4 beside it hold the "
           "four runs before, newest first.\n"
        << ".TP\n.I $XDG_DATA_HOME/TidyRooms/tidyrooms/replays/\n"
           "The replays of windowed runs recorded with \\-\\-record and no file.\n"
        << ".SH EXIT STATUS\n0 on success, 1 on a failure (a lost autoplay, a failed check, a file that "
           "cannot be written), 2 on a usage error.\n";
    return out.str();
}

void Options::Fail(const std::string& message) {
    if (error.empty()) error = message;
}

void Options::Settle() {
    if (!tour.empty()) {
        if (!scene.empty() || room) Fail("--tour starts at its first screen: leave out --scene and --room");
        if (autoplay || monkey) Fail("--tour goes through its screens by itself: leave out --autoplay and --monkey");
        scene = tour.front().scene;
        room = tour.front().room;
    }
    if (room && scene.empty()) scene = "Room";
    if (room && scene != "Room") Fail("--room needs the Room scene");
    if (monkey && autoplay) Fail("--monkey and --autoplay both play: choose one");
}

Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    bool bounded = false, command = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = Find(a);
        if (!row) {
            o.Fail("unknown option " + a + " (see --help)");
            continue;
        }
        std::string argument;
        if (row->optionalArgument) {
            // Left out, the argument has a meaning of its own; given empty, it is refused as none.
            if (i + 1 < args.size() && args[i + 1].rfind('-', 0) != 0) {
                argument = args[++i];
                if (argument.empty()) {
                    o.Fail(a + " needs " + std::string(row->needs) + "; \"\" names none");
                    continue;
                }
            }
        } else if (!row->argument.empty()) {
            if (i + 1 >= args.size()) {
                o.Fail(a + " needs " + std::string(row->needs));
                continue;
            }
            argument = args[++i];
        }
        if (const std::string refused = row->set(o, argument, *row); !refused.empty()) {
            o.Fail(refused);
            continue;
        }
        bounded = bounded || row->role == OptionRole::RunBound;
        command = command || row->role == OptionRole::Command;
        if (row->replayed && !o.replayPath.empty())
            o.Fail("--replay plays the recorded run's own " + std::string(row->name) + ": leave it out");
    }
    o.Settle();
    if (o.headless && !bounded && !command) o.Fail("--headless needs " + RunBounds());
    if (o.recordPath && o.recordPath->empty() && o.headless)
        o.Fail("--record needs a file in a headless run (a window's run records into the user's data folder)");
    if (!o.replayPath.empty()) {
        if (o.recordPath) o.Fail("--replay and --record: choose one");
        if (!o.prefsPath.empty()) o.Fail("--replay starts on the recorded run's own store: leave out --prefs");
    }
    return o;
}

std::vector<Options::Kept> Options::Replayed() const {
    std::vector<Kept> kept;
    for (const OptionRow& row : kOptions) {
        if (!row.replayed) continue;
        if (std::optional<std::string> argument = row.replayed(*this))
            kept.push_back({std::string(row.name), std::move(*argument)});
    }
    return kept;
}

Options Options::Replaying(const std::vector<Kept>& recorded) const {
    Options o = *this;
    for (const Kept& k : recorded) {
        const OptionRow* row = Find(k.name);
        if (!row || !row->replayed) {
            o.Fail(k.name + " is not an option a replay keeps");
            continue;
        }
        if (row->argument.empty() != k.argument.empty()) {
            o.Fail(k.name + (row->argument.empty() ? " takes no argument" : " needs " + std::string(row->needs)));
            continue;
        }
        if (const std::string refused = row->set(o, k.argument, *row); !refused.empty()) o.Fail(refused);
    }
    o.Settle();
    return o;
}
