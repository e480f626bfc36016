#include "Options.h"

#include <charconv>
#include <sstream>

namespace {

struct OptionInfo {
    const char* name;
    const char* argument;
    const char* help;
};

// The one list both the parser and --help read, so they cannot disagree.
constexpr OptionInfo kOptions[] = {
    {"--help", "", "print this list and exit"},
    {"--headless", "", "run without a window (needs --frames, --seconds or --autoplay)"},
    {"--scene", "NAME", "start in scene NAME, with the persistent objects the start-up screens create"},
    {"--room", "N", "enter room N (1 to 8); implies --scene Room"},
    {"--frames", "N", "stop after N frames"},
    {"--seconds", "S", "stop after S seconds of game time"},
    {"--fixed-dt", "S", "the fixed time step of a headless run in seconds (default 1/60)"},
    {"--seed", "N", "seed of the gameplay random stream (logged at start)"},
    {"--prefs", "FILE", "use FILE as the preference store (headless runs default to a fresh in-memory store)"},
    {"--print-prefs", "", "print every stored preference as key=value, sorted, and exit"},
    {"--log", "FILE", "also write the debug log to FILE"},
    {"--assets", "DIR", "where the built assets are (default: beside the executable)"},
    {"--size", "WxH", "screen size of a headless run (default 1920x1080), first window size otherwise"},
    {"--screenshot", "FILE", "write the last frame of a headless run to FILE (PNG)"},
    {"--check-assets", "", "check every scene, template, room map and table, print one line per fault, and exit"},
    {"--autoplay", "", "let the bot play the room through touches alone and report the result"},
};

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
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--print-prefs") o.printPrefs = true;
        else if (a == "--check-assets") o.checkAssets = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--scene") o.scene = value("a scene name");
        else if (a == "--room") {
            int n = 0;
            if (!ParseNumber(value("a room number"), n) || n < 1 || n > 8) fail("--room takes a room number from 1 to 8");
            else o.room = n;
        } else if (a == "--frames") {
            long n = 0;
            if (!ParseNumber(value("a frame count"), n) || n < 0) fail("--frames takes a whole number of frames");
            else o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!ParseDouble(value("seconds"), s) || s < 0) fail("--seconds takes a number of seconds");
            else o.seconds = s;
        } else if (a == "--fixed-dt") {
            double s = 0;
            if (!ParseDouble(value("seconds"), s) || !(s > 0 && s <= 0.1)) fail("--fixed-dt takes a step above 0 and at most 0.1 s");
            else o.fixedDt = static_cast<float>(s);
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!ParseNumber(value("a seed"), n)) fail("--seed takes a whole number");
            else o.seed = n;
        } else if (a == "--prefs") o.prefsPath = value("a file");
        else if (a == "--log") o.logPath = value("a file");
        else if (a == "--assets") o.assetsDir = value("a folder");
        else if (a == "--screenshot") o.screenshotPath = value("a file");
        else if (a == "--size") {
            const std::string s = value("WxH");
            const size_t x = s.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(s.substr(0, x), w) || !ParseNumber(s.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 8192 || h > 8192)
                fail("--size takes WxH, for example 1920x1080");
            else o.size = std::make_pair(w, h);
        } else {
            fail("unknown option " + a + " (see --help)");
        }
    }
    if (o.room && o.scene.empty()) o.scene = "Room";
    if (o.room && o.scene != "Room") fail("--room needs the Room scene");
    if (o.headless && !o.frames && !o.seconds && !o.autoplay && !o.printPrefs && !o.checkAssets && !o.help)
        fail("--headless needs --frames, --seconds or --autoplay");
    return o;
}
