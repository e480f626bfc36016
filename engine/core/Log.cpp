#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    bool quiet = false;
    bool verbose = false;
    bool capturing = false;
    std::vector<std::string> captured;
    std::vector<size_t> starts;  // nested captures: where each began in captured
};

LogState& State() {
    static LogState state;
    return state;
}

// A log line is one line: embedded line breaks would split it for every reader of the log.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

void Write(std::string_view prefix, std::string_view text, bool toTerminal) {
    LogState& s = State();
    std::string line = std::string(prefix) + OneLine(text);
    if (toTerminal && !s.quiet) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
    if (s.capturing) s.captured.push_back(std::move(line));
}

}  // namespace

void Log::Line(std::string_view text) { Write("", text, State().verbose); }

void Log::Warning(std::string_view text) { Write("warning: ", text, true); }

void Log::Error(std::string_view text) { Write("error: ", text, true); }

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

bool Log::SetFile(const std::string& path, bool append) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, append ? std::ios::app : std::ios::trunc);
    return s.file.is_open();
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::StartCapture() {
    LogState& s = State();
    if (!s.capturing) s.captured.clear();
    s.capturing = true;
    s.starts.push_back(s.captured.size());
}

// An inner capture hands back its own lines and leaves them in the outer one.
std::vector<std::string> Log::StopCapture() {
    LogState& s = State();
    if (s.starts.empty()) return {};
    const size_t from = s.starts.back();
    s.starts.pop_back();
    std::vector<std::string> lines(s.captured.begin() + static_cast<std::ptrdiff_t>(from), s.captured.end());
    if (s.starts.empty()) {
        s.capturing = false;
        s.captured.clear();
    }
    return lines;
}

const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view fragment) {
    for (const std::string& line : State().captured) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
