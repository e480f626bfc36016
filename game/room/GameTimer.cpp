#include "game/room/GameTimer.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundManager.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/PlayMode.h"
#include "game/state/TimeText.h"

using namespace engine;

namespace {
bool InLastTenSeconds(int timeLeft) { return timeLeft >= 1 && timeLeft <= 10; }
}  // namespace

std::string GameTimer::FormatTime(int seconds) { return TimeText(seconds); }

void GameTimer::OnStart() {
    InvokeRepeating("TimerTick", 0.0f, 1.0f);
    if (txtTimeLeft) animTimeLeft = BehaviourRefOf<Animator>(&txtTimeLeft->object());
}

void GameTimer::TimerTick() {
    if (PlayMode::On(PlayChoice::Relaxed)) {
        RelaxedTick();
        return;
    }
    if (!RoomScene::bPause) {
        if (!Tutorial::bTutorial) {
            GameData::TimeLeft -= 1;
            ++secondsSpent;
        }
        if (GameData::TimeLeft <= 0) {
            GameData::TimeLeft = 0;
            // A job finishing as the time runs out still counts: the end waits for it.
            if (!CleaningTool::bCleaning && !Item::bCleaning) {
                object().SendMessage("OutOfTime");
                GameData::bOutOfTime = true;
            }
        }
    }
    ShowTime();
    ShowWarning(GameData::TimeLeft);
    SetBlink(InLastTenSeconds(GameData::TimeLeft));
    if (!bTestWatchVideo3Sec && GameData::TimeLeft <= 3) {
        Log::Line("test10s");
        bTestWatchVideo3Sec = true;
        AdController::ShowRewardedAds = true;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        if (InLastTenSeconds(GameData::TimeLeft))
            sound->Play_TimeCountdown();
        else
            sound->Stop_TimeCountdown();
    }
}

// A relaxed room counts the time spent, on the ticks a countdown would have taken time off; it never
// runs out, so it never blinks, never ticks and never asks for a video.
void GameTimer::RelaxedTick() {
    if (!RoomScene::bPause && !Tutorial::bTutorial) ++secondsSpent;
    ShowTime();
    ShowWarning(std::nullopt);
    SetBlink(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountdown();
}

void GameTimer::StopTimer() {
    CancelInvoke("TimerTick");
    ShowTime();
    SetBlink(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountdown();
}

void GameTimer::ShowTime() {
    const bool relaxed = PlayMode::On(PlayChoice::Relaxed);
    if (txtTimeLeft) txtTimeLeft->SetText(FormatTime(relaxed ? secondsSpent : GameData::TimeLeft));
}

bool GameTimer::InWarningTime(int timeLeft) { return timeLeft <= kWarningSeconds; }

// The one place the clock's warning look is chosen; the blink of the last ten seconds plays over it.
void GameTimer::ShowWarning(std::optional<int> timeLeft) {
    if (animTimeLeft) animTimeLeft->SetBool("bTimerWarn", timeLeft && InWarningTime(*timeLeft));
}

void GameTimer::SetBlink(bool on) {
    if (animTimeLeft) animTimeLeft->SetBool("bTimerBlink", on);
}

void GameTimer::Describe(ClassInfo<GameTimer>& info) {
    info.Field("txtTimeLeft", &GameTimer::txtTimeLeft);
    info.Message("TimerTick", &GameTimer::TimerTick);
    info.Message("StopTimer", &GameTimer::StopTimer);
}
