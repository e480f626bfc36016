#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

// The level's countdown, on the room's main camera object beside RoomScene: takes one second off
// GameData::TimeLeft per tick while the room plays, shows it as m:ss, blinks and ticks during the
// last ten seconds, asks for a rewarded video once at three seconds left and sends "OutOfTime" to
// its own object when the time is used up (held back while a cleaning animation runs). In a relaxed
// room it shows the time spent instead and never runs out.
class GameTimer : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtTimeLeft;
    engine::Ref<engine::Animator> animTimeLeft;
    bool bTestWatchVideo3Sec = false;
    // The seconds played so far, counted on the ticks that take time off (or would, in a relaxed
    // room, whose clock shows them in place of the time left); a win's time.
    int secondsSpent = 0;

    // Runs before the first frame: ticks from now on, once a second, until StopTimer.
    void OnStart() override;

    // Stops the countdown for good; the display freezes on the time left.
    void StopTimer();

    // Whole minutes, ":", then the seconds padded to two digits: 285 is "4:45", 600 is "10:00".
    static std::string FormatTime(int seconds);

    // The clock turns to its warning colour for the last half minute, before the blink of the last ten.
    static constexpr int kWarningSeconds = 30;
    static bool InWarningTime(int timeLeft);

    static void Describe(engine::ClassInfo<GameTimer>& info);

private:
    void TimerTick();
    void RelaxedTick();
    void ShowTime();
    // The warning look for this time left; none for a clock that counts up.
    void ShowWarning(std::optional<int> timeLeft);
    void SetBlink(bool on);
};
