/*
 * Plays a recorded run back into the game and tells whether it went the same way. OpenStore sets
 * up the recorded store, BeforeStep hands over the inputs due before each frame, and Difference
 * compares the ending with the recorded one. The place in the list of inputs only moves forward,
 * so frames must be given in rising order and a player serves for one run.
 */
#include "app/replay/ReplayPlayer.h"

#include <limits>

#include "app/ExactNumber.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"

ReplayPlayer::ReplayPlayer(Replay replay, float startDt) : replay_(std::move(replay)), dt_(startDt) {}

void ReplayPlayer::OpenStore() const {
    // The recorded values go into a store in memory.
    engine::PreferenceStore::OpenInMemory();
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    for (const Replay::Stored& s : replay_.store) {
        if (!s.isInt) {
            store.SetString(s.key, s.value);
            continue;
        }
        long long value = 0;
        ReadNumber(s.value, value);
        // The store's ints are the game's; a wider one (a damaged store's) stands at the nearest end.
        constexpr long long kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
        // With a 32-bit int, 3000000000 is set as 2147483647.
        if (value < kLow || value > kHigh) engine::Log::Line("replay: the stored " + s.key + " is set within an int");
        store.SetInt(s.key, static_cast<int>(value < kLow ? kLow : value > kHigh ? kHigh : value));
    }
}

void ReplayPlayer::BeforeStep(long frame, engine::World& world, float& dt, double& idleSeconds) {
    // Cleared on each call, so a sleep counts for one frame only.
    idleSeconds = 0;
    using Kind = ReplayEvent::Kind;
    // Takes inputs of earlier frames too, so none is left behind if a frame number is skipped.
    for (; next_ < replay_.events.size() && replay_.events[next_].frame <= frame; ++next_) {
        const ReplayEvent& e = replay_.events[next_];
        switch (e.kind) {
            case Kind::Down:
                engine::Input::Inject({engine::InputEvent::Kind::PointerDown, {e.x, e.y}, e.pointer});
                break;
            case Kind::Move:
                engine::Input::Inject({engine::InputEvent::Kind::PointerMove, {e.x, e.y}, e.pointer});
                break;
            case Kind::Up:
                engine::Input::Inject({engine::InputEvent::Kind::PointerUp, {e.x, e.y}, e.pointer});
                break;
            case Kind::Back:
                engine::Input::InjectBack();
                break;
            case Kind::Pause:
                world.SetAppPaused(true);
                break;
            case Kind::Resume:
                world.SetAppPaused(false);
                break;
            case Kind::Screen:
                engine::Screen::SetSize(e.width, e.height);
                break;
            case Kind::Step:
                // Stays in force for later frames until another step input; before the first one,
                // the starting value holds.
                dt_ = e.seconds;
                break;
            case Kind::Idle:
                idleSeconds = e.idleSeconds;
                break;
        }
    }
    dt = dt_;
}

std::string ReplayPlayer::Difference(long frames, const std::vector<std::string>& results,
                                     const std::string& state) const {
    if (frames != replay_.frames)
        return "it ended after " + std::to_string(frames) + " frames, the recorded run after " +
               std::to_string(replay_.frames);
    // Runs to the longer of the two lists, so a missing or extra line counts as a difference. Only
    // the first difference is told.
    for (size_t i = 0; i < std::max(results.size(), replay_.results.size()); ++i) {
        const std::string played = i < results.size() ? results[i] : "(no line)";
        const std::string recorded = i < replay_.results.size() ? replay_.results[i] : "(no line)";
        if (played != recorded) return "it said \"" + played + "\" where the recorded run said \"" + recorded + "\"";
    }
    if (state != replay_.state)
        return "it ended in \"" + state + "\" where the recorded run ended in \"" + replay_.state + "\"";
    // Empty means that frames, results and state all match.
    return "";
}
