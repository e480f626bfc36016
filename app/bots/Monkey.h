#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bots/Hand.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class World;
}  // namespace engine

// A tester that never tires: seeded random input through the same injected path a finger uses
// (taps, drags of every length, presses held, back presses, the app sent to the background and
// back, the screen changing size), aimed at random points and at what is on screen, in one room or
// from the intro across every screen it reaches. After every frame it checks what must always hold
// (the room's rules while a room is open, the popups', the blocker's and the back-key stack's on
// every screen); the first broken rule ends the run with the seed, the event and the rule, so the
// run can be repeated exactly.
class Monkey {
public:
    Monkey(long events, std::uint64_t seed, Hand hand = {});

    // Called before every frame: sends the next step of the current event, or starts the next one.
    void BeforeFrame(engine::World& world);
    // Called after every frame with the processor time the frame's game logic took.
    void AfterFrame(engine::World& world, double frameSeconds);

    bool Finished() const { return fault_.has_value() || (sent_ >= events_ && steps_.empty()); }
    bool Failed() const { return fault_.has_value(); }
    // "monkey: 1000 events, 0 faults" or "monkey: seed 7, event 312: <the rule broken>"
    std::string ResultLine() const;
    // "monkey: screens seen: Intro Splash Home Map Room", in the order first seen.
    std::string ScreensLine() const;

private:
    enum class StepKind { Down, Move, Up, Back, Pause, Resume, Resize, Wait };
    struct Step {
        StepKind kind;
        engine::Vec2 at;
        int width = 0, height = 0;
    };

    int Frames(int few, int many);
    void PlanNextEvent(engine::World& world);
    engine::Vec2 RandomPoint();
    std::optional<engine::Vec2> PointOnSomethingShown();
    void Fail(const std::string& rule);
    void CheckLevel();
    void CheckBlocker(double now);
    void CheckPopUps(double now);
    void CheckBackKeyEntries();

    long events_;
    std::uint64_t seed_;
    Hand hand_;
    engine::Random random_;
    long sent_ = 0;
    std::vector<Step> steps_;  // the current event, next step last
    std::optional<std::string> fault_;
    std::vector<std::string> screensSeen_;

    // What the checks carry from frame to frame; a new screen starts them afresh. The screen's
    // popups and blocker are looked up once, when it appears.
    struct PopUpState {
        const engine::Object* popUp;
        std::string state;
        double since;
    };
    engine::Ref<engine::Object> camera_;
    bool inRoom_ = false;
    engine::Ref<engine::Object> popUps_;
    engine::Ref<engine::Object> blocker_;
    int endPopUpsOpened_ = 0;
    std::vector<std::string> endPopUpsShown_;
    double blockerUpSince_ = -1;
    std::vector<PopUpState> popUpStateSince_;
};
