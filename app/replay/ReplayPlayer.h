#pragma once
#include <string>
#include <vector>

#include "app/replay/Replay.h"

namespace engine {
class World;
}

// Plays a recorded run's input back, in place of any other: before each frame's step it gives the
// game what reached it in that frame of the recorded run, and the frame's time.
class ReplayPlayer {
public:
    ReplayPlayer(Replay replay, float startDt);

    // The store the recorded run started on, as the run's store (in memory: a replay writes nothing
    // a player keeps).
    void OpenStore() const;
    // Runs before every frame's step: this frame's recorded input, and the recorded frame time and
    // idle time in place of dt and idleSeconds.
    void BeforeStep(long frame, engine::World& world, float& dt, double& idleSeconds);
    // Whether the recorded run ran headless, where an ad card ends by itself.
    bool RecordedHeadless() const { return replay_.headless; }
    // Why the recorded run was stopped before its bots were done; "" when it was not.
    const std::string& RecordedStop() const { return replay_.stopped; }
    // The recorded run had its last frame before this one.
    bool Ended(long frame) const { return frame >= replay_.frames; }
    // "" when a run of frames frames that said these lines and ended in state ended as the
    // recording did, else what differs first.
    std::string Difference(long frames, const std::vector<std::string>& results, const std::string& state) const;

private:
    Replay replay_;
    size_t next_ = 0;
    float dt_;
};
