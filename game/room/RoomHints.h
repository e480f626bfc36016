#pragma once
#include "engine/core/Sequence.h"

class RoomScene;

// The room's hint button and its two video offers, working on the room controller's fields: three
// free hints per level lay the tidy picture over the room for a few seconds, then up to two more
// for rewarded videos; when the time runs out one video per level may buy 60 seconds. Owned by
// RoomScene, whose handlers and sequences (started and stopped by name on it) forward here.
class RoomHints {
public:
    explicit RoomHints(RoomScene& room) : room_(room) {}
    RoomHints(const RoomHints&) = delete;
    RoomHints& operator=(const RoomHints&) = delete;

    void ShowHint();
    void btnWatchVideoTime();
    void btnTimeNoThanksClick();
    void btnClosePopUpVideoNotAvailable();
    void FinishWatchingVideo();
    void FinishWatchingVideoError();
    // Passes the outcome to the entry points above when the room asked for the video; a video
    // nobody here asked for (the timer's) changes nothing in the room.
    void RewardedVideoFinished(bool paid);

    // Shows the hint layer at once and blocks the room; hands over to FadeOutHint.
    engine::Sequence FadeInHint();
    // Hides the hint layer after its time (longer for a bought hint and the tutorial's), then unblocks.
    engine::Sequence FadeOutHint();
    // The declined (or failed) time offer: the level is lost half a second later.
    engine::Sequence TimeNoThanks();
    // Unblocks the room a second after the time video was asked for, whatever the ad does.
    engine::Sequence ErrorWatchVideoUnblock();
    // Closes the hint video's error message by itself after 2.5 seconds; the close button stops it.
    engine::Sequence CloseHintError();
    // Shows the time video's error message once its offer has closed.
    engine::Sequence DelayErrorMessage();

private:
    void SetHintLayerVisible(bool visible);
    void ShowVideoNotAvailable();

    RoomScene& room_;
};
