/*
 * Turns a live run into events stamped with their frame number, added to the replay given at
 * construction. Time step, screen size and pause are compared with the last values seen and
 * written only on a change; idle time, back and pointer input are written whenever a frame has
 * them. Finish then adds the run's end to a copy.
 */
#include "app/replay/ReplayRecorder.h"

#include "app/ExactNumber.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"

// These start values are what the first frame is compared with, so a run that keeps them gets no
// Step or Screen event.
ReplayRecorder::ReplayRecorder(Replay header, float startDt)
    : replay_(std::move(header)),
      dt_(startDt),
      screenWidth_(engine::Screen::Width()),
      screenHeight_(engine::Screen::Height()) {}

void ReplayRecorder::BeforeStep(long frame, float dt, double idleSeconds, const engine::World& world) {
    using Kind = ReplayEvent::Kind;
    std::vector<ReplayEvent>& events = replay_.events;
    // The order is the one a replay applies them in: each takes effect before the step, and
    // pointer input only in it.
    if (dt != dt_) {
        // The comparison is exact, so the smallest change counts. From a startDt of 0.02, frames
        // of 0.02, 0.03 and 0.03 add one Step, at the second.
        events.push_back({.frame = frame, .kind = Kind::Step, .seconds = dt});
        dt_ = dt;
    }
    // Each sleep stands for its own frame alone, so two equal ones in a row give two events.
    if (idleSeconds > 0) events.push_back({.frame = frame, .kind = Kind::Idle, .idleSeconds = idleSeconds});
    if (engine::Screen::Width() != screenWidth_ || engine::Screen::Height() != screenHeight_) {
        screenWidth_ = engine::Screen::Width();
        screenHeight_ = engine::Screen::Height();
        events.push_back({.frame = frame, .kind = Kind::Screen, .width = screenWidth_, .height = screenHeight_});
    }
    if (world.AppPaused() != paused_) {
        paused_ = world.AppPaused();
        events.push_back({.frame = frame, .kind = paused_ ? Kind::Pause : Kind::Resume});
    }
    // Several events of one frame share its number and keep the order they have in the queue.
    for (const engine::InputEvent& e : engine::Input::Pending()) {
        switch (e.kind) {
            case engine::InputEvent::Kind::Back:
                events.push_back({.frame = frame, .kind = Kind::Back});
                break;
            case engine::InputEvent::Kind::PointerDown:
            case engine::InputEvent::Kind::PointerMove:
            case engine::InputEvent::Kind::PointerUp:
                events.push_back({.frame = frame,
                                  .kind = e.kind == engine::InputEvent::Kind::PointerDown ? Kind::Down
                                          : e.kind == engine::InputEvent::Kind::PointerUp ? Kind::Up
                                                                                          : Kind::Move,
                                  .x = e.position.x,
                                  .y = e.position.y,
                                  .pointer = e.pointerId});
                break;
        }
    }
}

Replay ReplayRecorder::Finish(long frames, std::vector<std::string> results, std::string stopped,
                              std::string state) const {
    Replay replay = replay_;
    replay.frames = frames;
    replay.results = std::move(results);
    replay.stopped = std::move(stopped);
    replay.state = std::move(state);
    return replay;
}

std::vector<Replay::Stored> ReplayRecorder::StoreContents() {
    std::vector<Replay::Stored> stored;
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    for (const auto& [key, value] : store.AllSorted()) {
        // What a damaged store holds as a number that is none is kept as the text it shows.
        long long number = 0;
        // The number read is only a test; the entry keeps the value's text either way.
        const bool isInt =
            store.KindOf(key) == engine::PreferenceStore::ValueKind::Integer && ReadNumber(value, number);
        stored.push_back({key, isInt, value});
    }
    return stored;
}
