#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: single plain-text lines to stderr and, when set, to a file.
// Tests read back what was written through Capture.
class Log {
public:
    static void Line(std::string_view text);
    // Writes further lines to this file too (appending); an empty path stops it.
    static bool SetFile(const std::string& path);
    static void SetQuiet(bool quiet);  // stderr off; file and capture still receive lines

    // Keeps every line written from now on, until StopCapture. Captures nest: an inner one returns
    // its own lines and the outer one keeps them too.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static const std::vector<std::string>& Captured();
    static bool Contains(std::string_view fragment);  // any captured line contains it
};

}  // namespace engine
