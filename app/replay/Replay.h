#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"

// One input that reached the game before a frame's step, as a replay keeps it.
struct ReplayEvent {
    enum class Kind { Down, Move, Up, Back, Pause, Resume, Screen, Step, Idle };
    long frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;         // Down, Move, Up: the screen point
    int pointer = 0;            // Down, Move, Up: which finger (0 the mouse)
    int width = 0, height = 0;  // Screen: the new screen size
    float seconds = 0;          // Step: the frames' time from this frame on
    double idleSeconds = 0;     // Idle: what a window slept before this frame
    bool operator==(const ReplayEvent&) const = default;
};

struct ReplayRead;

// A recorded run: what shaped it (the build, the options, the store it started on), every input
// that reached the game with its frame, and how it ended. Text, one item a line:
//
//     tidyrooms replay 1
//     version 0.1.0 (git 4ff9fe9c1a2b)
//     run headless                  how its ads ended: "headless" by themselves, "window" by a tap
//     option --seed 7               each option a replay keeps (OptionRow::replayed), as typed
//     store int TUTORIAL 1          the store it started on: "int" or "text", key, value
//     12 down 960 540 0             frame, then: down|move|up X Y POINTER, back, pause, resume,
//     40 screen 800 600                 screen W H, step SECONDS (the frames' time from then on), or
//     41 idle SECONDS                   idle SECONDS (what a window slept before this frame)
//     result room 1: won 24/24 tasks in 71.3 s of 285 s      each result line, in order
//     stopped after 90 frames       why a run was stopped before its bots were done, if it was
//     state scene Room, frame 4312, ...                        the game as it ended
//     end 4312                      the frames run; a file that does not end so is cut short
//
// Keys and values are escaped (\\ and \xHH for control bytes, and spaces in keys), so every item
// stays on its line.
struct Replay {
    static constexpr int kFormat = 1;
    // A larger file is no replay of ours: it is refused before it is read.
    static constexpr size_t kLargestFile = 64u << 20;

    struct Stored {
        std::string key;
        bool isInt = false;
        std::string value;  // an int in decimal (64 bits: a store may hold more than the game writes)
        bool operator==(const Stored&) const = default;
    };

    std::string version;
    bool headless = true;
    std::vector<Options::Kept> options;
    std::vector<Stored> store;
    std::vector<ReplayEvent> events;  // in frame order
    std::vector<std::string> results;
    std::string stopped;  // why the run was stopped before its bots were done ("after 90 frames")
    std::string state;
    long frames = 0;

    bool operator==(const Replay&) const = default;

    std::string ToText() const;

    // The replay a text holds, every item checked (the options as this build reads them); never
    // throws, whatever the bytes.
    static ReplayRead Parse(std::string_view text);
    // The same from a file, the error naming the file.
    static ReplayRead ReadFile(const std::string& path);
    // False when the file cannot be written.
    bool WriteFile(const std::string& path) const;
};

struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;  // why there is none: "line 3: ..."
};
