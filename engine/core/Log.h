#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The log: single plain-text lines to the log file (when set), to the terminal (stderr) and to
// captures. Tests read back what was written through Capture.
//
// Three kinds of line, and the rule for which is which:
// - Line: the debug log, a trace of what the game does ("scene: Room", item names, "Menu opened").
//   It goes to the file; the terminal shows it only when verbose.
// - Warning: something is wrong that a player or a maintainer should hear about, and the game goes
//   on with a safe default: bad or missing data (an asset, a stored value), a device, a file or the
//   store that cannot be used, an input refused as unsafe. Always on the terminal, "warning: ...".
// - Error: what was asked cannot be done (a screenshot not written, a scene that cannot load).
//   Always on the terminal, "error: ...".
class Log {
public:
    static void Line(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // Writes further lines to this file too, after what it holds; an empty path stops it.
    static bool SetFile(const std::string& path);
    // Writes further lines to a new file of this run's own at path. The files of the runs before move
    // to path.1, path.2 ... path.<keep>, the oldest going; a copy still running writes on into its file
    // under the new name, so two copies at once each keep every line.
    static bool SetRunFile(const std::string& path, int keep);
    // Why the file stopped taking lines (a full disk), said once as a warning when it did; "" while
    // it takes them.
    static const std::string& FileFailure();
    static void SetVerbose(bool verbose);  // debug lines on the terminal too
    static void SetQuiet(bool quiet);      // nothing on the terminal; file and capture still receive lines

    // Keeps every line written from now on, until StopCapture. Captures nest: an inner one returns
    // its own lines and the outer one keeps them too.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(std::string_view fragment);  // any captured line contains it
};

}  // namespace engine
