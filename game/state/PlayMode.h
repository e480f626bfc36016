#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/ClassLoadValues.h"

// The ways a player may choose to play, each a switch kept in the preference store that one run may
// override from the command line without storing it.
enum class PlayChoice {
    // A room without a countdown: the timer shows the time spent and never runs out, so no offer
    // of extra time and no video comes with it.
    Relaxed,
    // The room's effects (particles, squashes, shakes) are left out or kept still; play is the same.
    ReducedMotion,
};

class PlayMode {
public:
    static constexpr int kChoices = 2;

    static bool On(PlayChoice choice);
    // The settings popup's way: stored, and the rest of the run follows it.
    static void Store(PlayChoice choice, bool on);
    // The command line's way: this run only; the stored switch stays as it is.
    static void Override(PlayChoice choice, bool on);
    // What the switch is when the store holds no choice (or a damaged one): the device's own wish,
    // such as a browser asking for less motion. Set before the first read; a stored choice wins.
    static void SetDefault(PlayChoice choice, bool on);
    // A choice by the name scene files use ("Relaxed"); none for any other name.
    static std::optional<PlayChoice> Named(std::string_view name);

private:
    // Per choice: -1 until read from the store (or, for the override, never given), else 0 or 1.
    inline static std::array<int, kChoices> known_ = {-1, -1};
    inline static std::array<int, kChoices> override_ = {-1, -1};
    inline static std::array<int, kChoices> default_ = {0, 0};
    // Defined in the source, so it is made at start-up whether or not anything names it; a new run
    // puts all three back, so the stored switches are read again.
    static engine::ClassLoadValues<std::array<int, kChoices>, std::array<int, kChoices>, std::array<int, kChoices>>
        classLoad_;
};
