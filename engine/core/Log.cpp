#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    std::string filePath;
    std::string fileFailure;  // why the file stopped taking lines; "" while it takes them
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
    if (s.file) {
        std::fputs(line.c_str(), s.file);
        std::fputc('\n', s.file);
        // A full disk (or /dev/full) opens and then refuses every line: the file stops, once and aloud.
        if (std::fflush(s.file) != 0 || std::ferror(s.file)) {
            s.fileFailure = std::strerror(errno ? errno : EIO);
            std::fclose(s.file);
            s.file = nullptr;
            Write("warning: ",
                  "the debug log cannot be written to " + s.filePath + " (" + s.fileFailure + "); it stops here", true);
        }
    }
    if (s.capturing) s.captured.push_back(std::move(line));
}

void CloseFile() {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath.clear();
    s.fileFailure.clear();
}

}  // namespace

void Log::Line(std::string_view text) { Write("", text, State().verbose); }

void Log::Warning(std::string_view text) { Write("warning: ", text, true); }

void Log::Error(std::string_view text) { Write("error: ", text, true); }

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

bool Log::SetFile(const std::string& path) {
    CloseFile();
    if (path.empty()) return true;
    State().file = std::fopen(path.c_str(), "a");
    State().filePath = path;
    return State().file != nullptr;
}

bool Log::SetRunFile(const std::string& path, int keep) {
    CloseFile();
    const auto older = [&path](int n) { return path + "." + std::to_string(n); };
    // Another copy starting at the same moment may make the file between our move and our open: the
    // open is exclusive, and the loser moves the winner's file along too and tries again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        for (int n = keep - 1; n >= 1; --n) std::rename(older(n).c_str(), older(n + 1).c_str());
        if (keep >= 1) std::rename(path.c_str(), older(1).c_str());
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST && keep >= 1) continue;
        if (fd < 0) return false;
        State().file = fdopen(fd, "a");
        State().filePath = path;
        if (!State().file) close(fd);
        return State().file != nullptr;
    }
    return false;
}

const std::string& Log::FileFailure() { return State().fileFailure; }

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
