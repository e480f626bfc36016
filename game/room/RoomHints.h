#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/room/HintHost.h"

namespace engine {
class Button;
class Group;
class Image;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

// The room's hint button and its two video offers: three free hints per level lay the tidy picture
// over the room for a few seconds, then up to two more for rewarded videos; when the time runs out
// one video per level may buy 60 seconds. Owned by the room controller, whose handlers and
// sequences (started and stopped by name on it) forward here; it reaches the room only through
// HintHost and the fields it is given.
class RoomHints {
public:
    // The room controller's fields the hints work on: the level's hint state, and the hint button,
    // the hint layer and the popups that the room scene wires (the build fills HintSprites).
    struct Fields {
        bool& bHintActivated;
        bool& bVideoBonusHintActivated;
        int& videoBonusHints;
        std::string& menuWatchVideoName;
        // The room's pause (a static of the room controller).
        bool& bPause;
        const std::vector<engine::Ref<engine::SpriteRenderer>>& HintSprites;
        const engine::Ref<engine::Group>& HintBg;
        const engine::Ref<engine::Text>& txtHintsLeft;
        const engine::Ref<engine::Image>& imgHintsLeft;
        const std::vector<std::shared_ptr<const engine::Sprite>>& hintsLeft;
        const std::shared_ptr<const engine::Sprite>& imgHintsLeftOff;
        const engine::Ref<engine::Button>& btnHintsLeft;
        const engine::Ref<engine::Object>& PopUpWatchVideoForTime;
        const engine::Ref<engine::Object>& PopUpLevelFailed;
        const engine::Ref<engine::Object>& PopUpVideoNotAvailable;
    };

    RoomHints(HintHost& room, const Fields& fields) : room_(room), f_(fields) {}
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
    void StartSequence(const std::string& name);
    void StopSequence(const std::string& name);

    HintHost& room_;
    Fields f_;
};
