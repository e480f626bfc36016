#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class Object;
class World;
}  // namespace engine

// A tester that never tires: seeded random input through the same injected path a finger uses
// (taps, drags of every length, presses held, back presses, the app sent to the background and
// back, the screen changing size), aimed at random points and at what is on screen. After every
// frame it checks what must always hold; the first broken rule ends the run with the seed, the
// event and the rule, so the run can be repeated exactly.
class Monkey {
public:
    Monkey(long events, std::uint64_t seed);

    // Called before every frame: sends the next step of the current event, or starts the next one.
    void BeforeFrame(engine::World& world);
    // Called after every frame with the wall time the frame's game logic took.
    void AfterFrame(engine::World& world, double frameSeconds);

    bool Finished() const { return fault_.has_value() || (sent_ >= events_ && steps_.empty()); }
    bool Failed() const { return fault_.has_value(); }
    // "monkey: 1000 events, 0 faults" or "monkey: seed 7, event 312: <the rule broken>"
    std::string ResultLine() const;

private:
    enum class StepKind { Down, Move, Up, Back, Pause, Resume, Resize, Wait };
    struct Step {
        StepKind kind;
        engine::Vec2 at;
        int width = 0, height = 0;
    };

    void PlanNextEvent(engine::World& world);
    engine::Vec2 RandomPoint();
    std::optional<engine::Vec2> PointOnSomethingShown();
    void Fail(const std::string& rule);
    void CheckLevel();
    void CheckBlocker(double now);
    void CheckPopUps(double now);

    long events_;
    std::uint64_t seed_;
    engine::Random random_;
    long sent_ = 0;
    std::vector<Step> steps_;  // the current event, next step last
    std::optional<std::string> fault_;

    // What the checks carry from frame to frame; a new scene starts them afresh.
    const engine::Object* camera_ = nullptr;
    int endPopUpsOpened_ = 0;
    std::vector<std::string> endPopUpsShown_;
    double blockerUpSince_ = -1;
    std::vector<std::pair<std::string, double>> popUpStateSince_;
};
