/*
 * Turns presses of the hint button and the results of rewarded videos into changes of the room's
 * shared state. A press either spends a free hint, which runs FadeInHint and then FadeOutHint, or
 * asks for a video and leaves that request's name in menuWatchVideoName. When the video ends,
 * RewardedVideoFinished uses that name to choose between paying out and the error message. The
 * name must therefore be set with every request and cleared once the request is settled.
 * bHintActivated stays true from the start of a hint to the end of FadeOutHint and keeps a second
 * one from starting.
 */
#include "game/room/RoomHints.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/navigation/MessageTexts.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

// These mark which offer a pending video belongs to; they are compared as text when its result
// arrives.
constexpr const char* kHintVideo = "HintsButton";
constexpr const char* kTimeVideo = "Time";

}  // namespace

void RoomHints::ShowHint() {
    // A plain hint takes about 2.5 seconds from showing to unblocking, so a press with less than 3
    // left on the clock does nothing, not even the click sound.
    if (GameData::TimeLeft < 3) return;
    room_.ClickSound();
    if (GameData::HintsLeft >= 1 && !f_.bHintActivated) {
        if (Tutorial::bTutorial) {
            // The tutorial's hint is free; at its hint step it moves the tutorial on.
            if (GameData::TutorialShown == 0 && Tutorial::TutorialPhase == Tutorial::AwaitingHint)
                Tutorial::TutorialPhase = Tutorial::HintPressed;
        } else {
            // Outside the tutorial the count drops before the badge is drawn: from 3, the press
            // leaves 2 and the badge takes hintsLeft[2]; from 1 it leaves 0 and the branch for the
            // button's own look runs.
            GameData::HintsLeft -= 1;
        }
        const int left = GameData::HintsLeft;
        if (left != 0) {
            if (f_.txtHintsLeft) f_.txtHintsLeft->SetText(std::to_string(left));
            if (f_.imgHintsLeft && left > 0 && left < static_cast<int>(f_.hintsLeft.size()))
                f_.imgHintsLeft->SetSprite(f_.hintsLeft[static_cast<size_t>(left)]);
        } else {
            // No free hint left: the button itself takes the video look and the badge goes.
            Image* button = f_.btnHintsLeft ? f_.btnHintsLeft->object().Get<Image>() : nullptr;
            if (button && !f_.hintsLeft.empty()) button->SetSprite(f_.hintsLeft[0]);
            if (f_.imgHintsLeft) f_.imgHintsLeft->SetEnabled(false);
        }
        StopSequence("FadeInHint");
        StopSequence("FadeOutHint");
        f_.bHintActivated = true;
        StartSequence("FadeInHint");
        return;
    }
    // Reached with no free hint left or with a hint still on show. A video is offered only when
    // the count is exactly 0, nothing is showing and fewer than VideoHints videos have paid out in
    // this level.
    if (GameData::HintsLeft != 0 || f_.bHintActivated || f_.videoBonusHints >= GameData::VideoHints) return;
    f_.menuWatchVideoName = kHintVideo;
    AdController::ShowRewardedAds = true;
}

// The sprites and the group are set separately, so both have to change together or half of the
// layer would stay in sight.
void RoomHints::SetHintLayerVisible(bool visible) {
    const Color color(1, 1, 1, visible ? 1.0f : 0.0f);
    for (const Ref<SpriteRenderer>& sprite : f_.HintSprites) {
        if (sprite) sprite->color = color;
    }
    if (f_.HintBg) f_.HintBg->SetAlpha(visible ? 1.0f : 0.0f);
}

// The name must be one that RoomScene::Describe registers as a sequence, because the controller
// looks it up and runs it, not this object.
void RoomHints::StartSequence(const std::string& name) { room_.Controller().StartSequence(name); }

void RoomHints::StopSequence(const std::string& name) { room_.Controller().StopSequence(name); }

Sequence RoomHints::FadeInHint() {
    room_.SetBlockRays(true);
    if (f_.HintBg) f_.HintBg->object().SetActive(true);
    SetHintLayerVisible(true);
    co_await WaitSeconds(0.02f);
    StartSequence("FadeOutHint");
}

// The waits add up by kind of hint: a plain one unblocks the room after 2.52 seconds, the
// tutorial's after 4.52 and a bought one after 5.52.
Sequence RoomHints::FadeOutHint() {
    co_await WaitSeconds(2.0f);
    if (Tutorial::TutorialPhase == Tutorial::HintPressed) co_await WaitSeconds(2.0f);
    if (f_.bVideoBonusHintActivated) {
        co_await WaitSeconds(3.0f);
        // Cleared as soon as it has lengthened this hint, so that the next one gets the plain time
        // again.
        f_.bVideoBonusHintActivated = false;
    }
    SetHintLayerVisible(false);
    co_await WaitSeconds(0.02f);
    co_await WaitSeconds(0.5f);
    if (f_.HintBg) f_.HintBg->object().SetActive(false);
    f_.bHintActivated = false;
    room_.SetBlockRays(false);
    if (Tutorial::TutorialPhase == Tutorial::HintPressed) {
        // Using the hint is the tutorial's last step.
        Tutorial::bTutorial = false;
        GameData::TuturialOver();
        Tutorial::TutorialPhase = Tutorial::Over;
    }
}

// The offer popup stays open here; it is closed when the result comes in, by either outcome.
void RoomHints::btnWatchVideoTime() {
    room_.ClickSound();
    room_.SetBlockRays(true);
    f_.menuWatchVideoName = kTimeVideo;
    AdController::ShowRewardedAds = true;
    StartSequence("ErrorWatchVideoUnblock");
}

Sequence RoomHints::ErrorWatchVideoUnblock() {
    co_await WaitSeconds(1.0f);
    room_.SetBlockRays(false);
}

void RoomHints::btnTimeNoThanksClick() {
    room_.ClickSound();
    room_.SetBlockRays(true);
    room_.ClosePopUp(f_.PopUpWatchVideoForTime);
    StartSequence("TimeNoThanks");
}

// Reached both from the declined offer and from closing the error message of a failed time video.
// The half second lets one popup go before the next one opens.
Sequence RoomHints::TimeNoThanks() {
    room_.ClosePopUp(f_.PopUpWatchVideoForTime);
    room_.StopTimer();
    co_await WaitSeconds(0.5f);
    room_.ShowPopUp(f_.PopUpLevelFailed);
}

void RoomHints::FinishWatchingVideo() {
    Log::Line("GOTOV VIDEO");
    if (f_.menuWatchVideoName == kHintVideo) {
        // A paid video shows its hint at once and leaves HintsLeft alone, so only this counter
        // limits how many can be earned. The one that reaches VideoHints also switches the button
        // off.
        f_.videoBonusHints += 1;
        if (f_.videoBonusHints >= GameData::VideoHints && f_.btnHintsLeft) {
            f_.btnHintsLeft->SetInteractable(false);
            if (Image* button = f_.btnHintsLeft->object().Get<Image>()) button->SetSprite(f_.imgHintsLeftOff);
        }
        StartSequence("DelayPause");
        Log::Line("VIDEO");
        // A FadeOutHint left running would hide the new hint before its time and clear
        // bHintActivated under it.
        StopSequence("FadeInHint");
        StopSequence("FadeOutHint");
        f_.bHintActivated = true;
        f_.bVideoBonusHintActivated = true;
        StartSequence("FadeInHint");
    } else if (f_.menuWatchVideoName == kTimeVideo) {
        // The timer was never stopped on this path: it counts on from the new time.
        StartSequence("DelayPause");
        // The time is set, not added to, and the pause that OutOfTime put on is lifted by
        // DelayPause 0.7 seconds later.
        GameData::TimeLeft = GameData::VideoBonusTime;
        GameData::bOutOfTime = false;
        room_.ClosePopUp(f_.PopUpWatchVideoForTime);
    }
    f_.menuWatchVideoName.clear();
}

void RoomHints::RewardedVideoFinished(bool paid) {
    if (f_.menuWatchVideoName.empty()) return;
    if (paid)
        FinishWatchingVideo();
    else
        FinishWatchingVideoError();
}

// A failed hint video shows its message now and closes it by itself. A failed time video closes
// its offer first, shows the message half a second later and leaves it up until the player closes
// it.
void RoomHints::FinishWatchingVideoError() {
    f_.bPause = true;
    Log::Line("ERROR " + f_.menuWatchVideoName);
    if (f_.menuWatchVideoName == kHintVideo) {
        ShowVideoNotAvailable();
        // Cleared before the next test and before the message can be closed, so a failed hint
        // video never leads to the lost level.
        f_.menuWatchVideoName.clear();
        StartSequence("CloseHintError");
    }
    // The name stays "Time": closing the message then ends the level.
    if (f_.menuWatchVideoName == kTimeVideo) {
        room_.ClosePopUp(f_.PopUpWatchVideoForTime);
        StartSequence("DelayErrorMessage");
    }
}

void RoomHints::ShowVideoNotAvailable() {
    {
        const MessageText message = MessageTexts::VideoNotAvailable();
        room_.ShowPopUpMessage(message.title, message.text);
    }
}

Sequence RoomHints::CloseHintError() {
    co_await WaitSeconds(2.5f);
    StartSequence("DelayPause");
    room_.ClosePopUp(f_.PopUpVideoNotAvailable);
}

Sequence RoomHints::DelayErrorMessage() {
    co_await WaitSeconds(0.5f);
    ShowVideoNotAvailable();
}

void RoomHints::btnClosePopUpVideoNotAvailable() {
    // Stopped first, or the automatic close would run a second time on a popup the player has
    // already closed.
    StopSequence("CloseHintError");
    room_.ClickSound();
    StartSequence("DelayPause");
    room_.ClosePopUp(f_.PopUpVideoNotAvailable);
    if (f_.menuWatchVideoName == kTimeVideo) StartSequence("TimeNoThanks");  // the level is lost after all
    f_.menuWatchVideoName.clear();
}
