/*
 * Runs the hint button and the rewarded videos that give a hint or more time. It keeps no state of
 * its own here: flags, widgets and sequences belong to the RoomScene in room_. A request stores
 * its purpose in menuWatchVideoName and raises ShowRewardedAds; RewardedVideoFinished later uses
 * that name to give the reward or show the error. A hint runs through FadeInHint, which starts
 * FadeOutHint, and only the latter lets the next hint in.
 */
#include "game/room/RoomHints.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/navigation/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

constexpr const char* kVideoNotAvailable = "Video not available at the moment";
constexpr const char* kHintVideo = "HintsButton";
constexpr const char* kTimeVideo = "Time";

}  // namespace

void RoomHints::ShowHint() {
    RoomScene& r = room_;
    // Below 3 the press is ignored without a sound.
    if (GameData::TimeLeft < 3) return;
    r.ClickSound();
    if (GameData::HintsLeft >= 1 && !r.bHintActivated) {
        if (Tutorial::bTutorial) {
            // The tutorial's hint is free; at its hint step it moves the tutorial on.
            if (GameData::TutorialShown == 0 && Tutorial::TutorialPhase == Tutorial::AwaitingHint)
                Tutorial::TutorialPhase = Tutorial::HintPressed;
        } else {
            GameData::HintsLeft -= 1;
        }
        const int left = GameData::HintsLeft;
        if (left != 0) {
            if (r.txtHintsLeft) r.txtHintsLeft->SetText(std::to_string(left));
            // The badge picture is indexed by the number left, so 2 hints show hintsLeft[2]. Entry
            // 0 is the button's own video look, used below.
            if (r.imgHintsLeft && left > 0 && left < static_cast<int>(r.hintsLeft.size()))
                r.imgHintsLeft->SetSprite(r.hintsLeft[static_cast<size_t>(left)]);
        } else {
            // No free hint left: the button itself takes the video look and the badge goes.
            Image* button = r.btnHintsLeft ? r.btnHintsLeft->object().Get<Image>() : nullptr;
            if (button && !r.hintsLeft.empty()) button->SetSprite(r.hintsLeft[0]);
            if (r.imgHintsLeft) r.imgHintsLeft->SetEnabled(false);
        }
        // A FadeOutHint still waiting from before would hide the new hint too early, so both
        // sequences are stopped first.
        r.StopSequence("FadeInHint");
        r.StopSequence("FadeOutHint");
        r.bHintActivated = true;
        r.StartSequence("FadeInHint");
        return;
    }
    // A video is offered only with no hints left, none on show and the bonus limit not yet
    // reached.
    if (GameData::HintsLeft != 0 || r.bHintActivated || r.videoBonusHints >= GameData::VideoHints) return;
    r.menuWatchVideoName = kHintVideo;
    AdController::ShowRewardedAds = true;
}

void RoomHints::SetHintLayerVisible(bool visible) {
    RoomScene& r = room_;
    const Color color(1, 1, 1, visible ? 1.0f : 0.0f);
    for (const Ref<SpriteRenderer>& sprite : r.HintSprites) {
        if (sprite) sprite->color = color;
    }
    if (r.HintBg) r.HintBg->SetAlpha(visible ? 1.0f : 0.0f);
}

Sequence RoomHints::FadeInHint() {
    room_.SetBlockRays(true);
    if (room_.HintBg) room_.HintBg->object().SetActive(true);
    SetHintLayerVisible(true);
    co_await WaitSeconds(0.02f);
    // The rays stay blocked past this point; FadeOutHint unblocks them.
    room_.StartSequence("FadeOutHint");
}

Sequence RoomHints::FadeOutHint() {
    RoomScene& r = room_;
    co_await WaitSeconds(2.0f);
    // The waits add up: a plain hint shows for 2 s, the tutorial's for 4 s and one earned by video
    // for 5 s.
    if (Tutorial::TutorialPhase == Tutorial::HintPressed) co_await WaitSeconds(2.0f);
    if (r.bVideoBonusHintActivated) {
        co_await WaitSeconds(3.0f);
        r.bVideoBonusHintActivated = false;
    }
    SetHintLayerVisible(false);
    co_await WaitSeconds(0.02f);
    co_await WaitSeconds(0.5f);
    if (r.HintBg) r.HintBg->object().SetActive(false);
    // ShowHint refuses new hints until this line, half a second after the layer turned
    // transparent.
    r.bHintActivated = false;
    r.SetBlockRays(false);
    if (Tutorial::TutorialPhase == Tutorial::HintPressed) {
        // Using the hint is the tutorial's last step.
        Tutorial::bTutorial = false;
        GameData::TuturialOver();
        Tutorial::TutorialPhase = Tutorial::Over;
    }
}

void RoomHints::btnWatchVideoTime() {
    room_.ClickSound();
    room_.SetBlockRays(true);
    room_.menuWatchVideoName = kTimeVideo;
    AdController::ShowRewardedAds = true;
    // Unblocks the screen after a second whatever becomes of the video, so the player is not left
    // locked out.
    room_.StartSequence("ErrorWatchVideoUnblock");
}

Sequence RoomHints::ErrorWatchVideoUnblock() {
    co_await WaitSeconds(1.0f);
    room_.SetBlockRays(false);
}

void RoomHints::btnTimeNoThanksClick() {
    room_.ClickSound();
    room_.SetBlockRays(true);
    room_.ClosePopUp(room_.PopUpWatchVideoForTime);
    room_.StartSequence("TimeNoThanks");
}

Sequence RoomHints::TimeNoThanks() {
    room_.ClosePopUp(room_.PopUpWatchVideoForTime);
    room_.object().SendMessage("StopTimer");
    co_await WaitSeconds(0.5f);
    room_.ShowPopUp(room_.PopUpLevelFailed);
}

void RoomHints::FinishWatchingVideo() {
    RoomScene& r = room_;
    Log::Line("GOTOV VIDEO");
    if (r.menuWatchVideoName == kHintVideo) {
        r.videoBonusHints += 1;
        // Once the last allowed bonus is used, the button is switched off, but this hint is still
        // shown below.
        if (r.videoBonusHints >= GameData::VideoHints && r.btnHintsLeft) {
            r.btnHintsLeft->SetInteractable(false);
            if (Image* button = r.btnHintsLeft->object().Get<Image>()) button->SetSprite(r.imgHintsLeftOff);
        }
        r.StartSequence("DelayPause");
        Log::Line("VIDEO");
        r.StopSequence("FadeInHint");
        r.StopSequence("FadeOutHint");
        r.bHintActivated = true;
        r.bVideoBonusHintActivated = true;
        r.StartSequence("FadeInHint");
    } else if (r.menuWatchVideoName == kTimeVideo) {
        // The timer was never stopped on this path: it counts on from the new time.
        r.StartSequence("DelayPause");
        // The time is set, not added to. bOutOfTime must come down as well, because items refuse
        // touches while it is up.
        GameData::TimeLeft = GameData::VideoBonusTime;
        GameData::bOutOfTime = false;
        r.ClosePopUp(r.PopUpWatchVideoForTime);
    }
    // With the name empty, RewardedVideoFinished ignores a repeated result, so one video gives one
    // reward.
    r.menuWatchVideoName.clear();
}

void RoomHints::RewardedVideoFinished(bool paid) {
    if (room_.menuWatchVideoName.empty()) return;
    if (paid)
        FinishWatchingVideo();
    else
        FinishWatchingVideoError();
}

void RoomHints::FinishWatchingVideoError() {
    RoomScene& r = room_;
    RoomScene::bPause = true;
    Log::Line("ERROR " + r.menuWatchVideoName);
    if (r.menuWatchVideoName == kHintVideo) {
        ShowVideoNotAvailable();
        // A failed hint video is settled here, so its name is cleared at once and its message
        // closes by itself after 2.5 s.
        r.menuWatchVideoName.clear();
        r.StartSequence("CloseHintError");
    }
    // The name stays "Time": closing the message then ends the level.
    if (r.menuWatchVideoName == kTimeVideo) {
        r.ClosePopUp(r.PopUpWatchVideoForTime);
        // The message follows half a second after the time pop-up starts to close.
        r.StartSequence("DelayErrorMessage");
    }
}

void RoomHints::ShowVideoNotAvailable() {
    if (room_.menuManager) room_.menuManager->ShowPopUpMessage("", kVideoNotAvailable);
}

Sequence RoomHints::CloseHintError() {
    co_await WaitSeconds(2.5f);
    room_.StartSequence("DelayPause");
    room_.ClosePopUp(room_.PopUpVideoNotAvailable);
}

Sequence RoomHints::DelayErrorMessage() {
    co_await WaitSeconds(0.5f);
    ShowVideoNotAvailable();
}

void RoomHints::btnClosePopUpVideoNotAvailable() {
    RoomScene& r = room_;
    // The player closed the message first, so the automatic close must not run as well.
    r.StopSequence("CloseHintError");
    r.ClickSound();
    r.StartSequence("DelayPause");
    r.ClosePopUp(r.PopUpVideoNotAvailable);
    // This test needs the name, so it has to stand before the clear below.
    if (r.menuWatchVideoName == kTimeVideo) r.StartSequence("TimeNoThanks");  // the level is lost after all
    r.menuWatchVideoName.clear();
}
