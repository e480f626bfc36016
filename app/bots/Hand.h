#pragma once
#include "engine/core/Math.h"

namespace engine {
class World;
}

// How a bot's input reaches the game: the injected path the window's pointer and back key take,
// and the app's pause and screen size as the window changes them. A lifted hand reaches nothing: a
// replay plays the recorded input, and the bots only watch, so their lines tell of the replayed run.
class Hand {
public:
    Hand() = default;
    static Hand Lifted();
    bool IsLifted() const { return lifted_; }

    void Down(engine::Vec2 screen) const;
    void Move(engine::Vec2 screen) const;
    void Up(engine::Vec2 screen) const;
    void Back() const;
    void SetAppPaused(engine::World& world, bool paused) const;
    void SetScreen(int width, int height) const;

private:
    bool lifted_ = false;
};
