#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/run/Bots.h"
#include "app/run/RunStats.h"
#include "app/run/Tour.h"

class GameSession;
class ReplayPlayer;
class ReplayRecorder;
namespace engine {
class RenderSystem;
class World;
}  // namespace engine

// A run of the game once its world has started, one frame at a time. Each way to run (in a window,
// headless) is one of these; who plays (a bot, the monkey, a tour, a replay) is the same in both.
class RunMode {
public:
    // With a player, the replay's input plays the game and the bots only watch.
    RunMode(const Options& options, GameSession& session, std::uint64_t seed, ReplayPlayer* player);
    virtual ~RunMode() = default;
    RunMode(const RunMode&) = delete;
    RunMode& operator=(const RunMode&) = delete;

    // One frame: its input, the world's step and what the mode does around it. False, with no frame
    // run, once the run is over.
    virtual bool Frame() = 0;
    // Frames until the run is over, then Finish: the exit code. A window's run hands its frames to
    // the platform's frame loop (in a browser the page's, which never returns here).
    virtual int Run();
    // Runs once, after the last frame: what the run writes and prints at its end, then the finish
    // the caller asked for. The exit code.
    int Finish();

    // Records every frame's input from the next frame on.
    void Record(ReplayRecorder& recorder) { recorder_ = &recorder; }
    // Runs last in Finish with the exit code so far, for what the run's caller does at its end (keep
    // or check a replay); gives the exit code.
    void OnFinish(std::function<int(int)> finish) { onFinish_ = std::move(finish); }
    long Frames() const { return frame_; }
    // The bots' result lines so far.
    const std::vector<std::string>& ResultLines() const { return bots_.Lines(); }
    // Why the run was stopped before its bots or its tour were done (StopReason); "" when they were.
    std::string StoppedBy() const;

protected:
    // A stop signal or a quit came, the run reached its --frames or --seconds, its bot or tour is
    // done, or the replay it plays has ended.
    bool Over();
    // The frame's input from the bots and the tour, after any of the window's.
    void TakeInput();
    // Runs just before the world's step, with the frame's time and the idle time before it: a replay
    // puts in the recorded input and times, a recording takes them.
    void BeforeStep(float& dt, double& idleSeconds);
    // The world's step by dt (BeforeStep first), timed for --frame-stats; then the bots' look at
    // the frame, the monkey's judged by the processor time the step's game logic took.
    void Step(float dt);
    // What the way to run writes at its end, before the result lines: false on a failure.
    virtual bool WriteEnd() = 0;
    // Writes what the options ask of the last frame (a screenshot, the draw list); false on a failure.
    bool WriteLastFrame();
    // Why the run ended, for a bot it ended before the bot had finished: "by SIGTERM", "after 10
    // frames", "after 2.5 s of game time", the recorded run's reason at a replay's end, "when the
    // game quit".
    std::string StopReason() const;

    const Options& options_;
    engine::World& world_;
    engine::RenderSystem& renderer_;
    Bots bots_;
    Tour tour_;
    ReplayPlayer* player_;
    ReplayRecorder* recorder_ = nullptr;
    std::function<int(int)> onFinish_;
    RunStats stats_;
    long frame_ = 0;  // frames run so far
};

// Whether room can be entered, with the reason on stderr when not; entering it stands for choosing it
// on the map, where only unlocked rooms can be chosen, so the run has it open, and winning it opens
// the next one as it would for the player.
bool EnterRoom(int room);
