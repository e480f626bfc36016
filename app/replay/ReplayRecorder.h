#pragma once
#include <string>
#include <vector>

#include "app/replay/Replay.h"

namespace engine {
class World;
}

// Records a run as it is played: whatever reached the game before each frame's step (the window's
// touches, a bot's, the monkey's pauses and screen changes), the frame's time when it changes, and
// what a window slept before a frame.
class ReplayRecorder {
public:
    // header: the replay as far as the start tells it (version, run, options, store); startDt the
    // frame time the options give. The screen is taken as it is now.
    ReplayRecorder(Replay header, float startDt);

    // Runs before every frame's step, once the frame's input has come, with what the world is
    // stepped by.
    void BeforeStep(long frame, float dt, double idleSeconds, const engine::World& world);
    // The whole replay of a run that ran frames frames and said these result lines, stopped for
    // that reason ("" when its bots were done), the game then being in state.
    Replay Finish(long frames, std::vector<std::string> results, std::string stopped, std::string state) const;

    // The store as it is now, for the header.
    static std::vector<Replay::Stored> StoreContents();

private:
    Replay replay_;
    float dt_;
    int screenWidth_, screenHeight_;
    bool paused_ = false;
};
