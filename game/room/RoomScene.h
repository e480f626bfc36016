#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "game/content/ToolType.h"
#include "game/room/HintHost.h"
#include "game/room/RoomHints.h"
#include "game/state/RoomChoice.h"

namespace engine {
class Animator;
class Group;
class Image;
class SpriteRenderer;
class Text;
class Button;
}  // namespace engine

class MenuManager;
class ParticlesController;

// The room's controller, on the main camera object: sets the level up when the scene loads (the
// room itself is built by RoomBuilder), counts the finished tasks and ends the level, pauses and
// resumes it, runs the more-options menu and the buttons that leave the room. The hint button and
// the video offers live in RoomHints, which reaches the room through HintHost.
class RoomScene : public engine::Behaviour, public RoomChoice, public HintHost {
public:
    engine::Ref<engine::Object> PopUpCrossPromotion;
    engine::Ref<engine::Object> PopUpPause;
    engine::Ref<engine::Object> PopUpLevelCompleted;
    engine::Ref<engine::Object> PopUpLevelFailed;
    engine::Ref<engine::Object> PopUpWatchVideoForTime;
    engine::Ref<engine::Object> PopUpVideoNotAvailable;
    engine::Ref<engine::Object> PopUpWIN;
    engine::Ref<MenuManager> menuManager;
    inline static bool bTaskAnim = false;
    std::shared_ptr<const engine::Sprite> SoundOn;
    std::shared_ptr<const engine::Sprite> SoundOff;
    engine::Ref<engine::Image> BtnSoundIcon;
    engine::Ref<engine::Image> BtnMenuBG;
    engine::Ref<engine::Animator> animMoreOptionsMenu;
    inline static bool bPause = true;
    inline static bool bMoreOptionsMenu = false;
    engine::Ref<engine::Group> BlockAll;
    engine::Ref<engine::Group> HintBg;
    engine::Ref<engine::Image> LevelBg;
    engine::Ref<engine::Animator> animTasks;
    engine::Ref<engine::Text> txtAllTasks;
    engine::Ref<engine::Text> txtCompletedTasks;
    // The counter's progress under the count: the share of the room's tasks done.
    engine::Ref<engine::Image> imgTasksFill;
    engine::Ref<engine::Text> txtHintsLeft;
    engine::Ref<engine::Image> imgHintsLeft;
    std::shared_ptr<const engine::Sprite> imgHintsLeftOff;
    std::vector<std::shared_ptr<const engine::Sprite>> hintsLeft;
    engine::Ref<engine::Button> btnHintsLeft;
    int videoBonusHints = 0;
    int videoBonusTime = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> HintSprites;
    std::array<ToolType, 3> tools = {ToolType::none, ToolType::none, ToolType::none};
    inline static std::array<int, 3> ToolActionsLeft = {0, 0, 0};
    bool bHintActivated = false;
    bool bVideoBonusHintActivated = false;
    std::string menuWatchVideoName;
    engine::Ref<ParticlesController> psController;

    // Runs when created: fits the room to the screen's shape.
    void OnCreate() override;
    // Runs before the first frame: resets the level, builds the chosen room and starts the level two
    // seconds later.
    void OnStart() override;

    // Buttons of the room's HUD and popups, bound by name.
    void btnPauseClick();
    void btnResumeGameClick();
    void btnMenuClick();
    void btnMoreAppsClick();
    void btnCloseMoreAppsClick();
    void btnHomeClick();
    void btnReplayClick();
    void btnNextLevelClick();
    void btnSoundClick();
    void ClickSound() override;
    // The time is used up (the message "OutOfTime" from the level timer).
    void OutOfTime();

    // The hint button and the video offers.
    void ShowHint() { hints_.ShowHint(); }
    void btnWatchVideoTime() { hints_.btnWatchVideoTime(); }
    void btnTimeNoThanksClick() { hints_.btnTimeNoThanksClick(); }
    void btnClosePopUpVideoNotAvailable() { hints_.btnClosePopUpVideoNotAvailable(); }
    // The end of a rewarded video: the reward was earned, or the video could not be shown.
    void FinishWatchingVideo() { hints_.FinishWatchingVideo(); }
    void FinishWatchingVideoError() { hints_.FinishWatchingVideoError(); }
    // The message "RewardedVideoFinished" from the ad controller: how a rewarded video ended.
    void RewardedVideoFinished(bool paid) { hints_.RewardedVideoFinished(paid); }

    // Raises or lowers BlockAll's input blocking (a null blocker does nothing).
    void SetBlockRays(bool blockRays) override;

    // The container scale for a screen: 1 at 16:9, smaller on narrower screens, larger on wider ones.
    static float ScreenFitScale(float width, float height);

    static void Describe(engine::ClassInfo<RoomScene>& info);

private:
    // Lifts the pause two seconds after the load, so the player sees the room first.
    engine::Sequence WaitStart();

    // A finished job (the message "TaskCompleted" with the item's world position).
    void TaskCompleted(engine::Vec3 itemPos);
    // The done count as a number and as the fill under it.
    void ShowTaskCount();
    void ShowPopUp(const engine::Ref<engine::Object>& popup) override;
    void ClosePopUp(const engine::Ref<engine::Object>& popup) override;
    void ShowPopUpMessage(const std::string& title, const std::string& text) override;
    // Sends "StopTimer" to this object, where the level timer takes it.
    void StopTimer() override;
    engine::Behaviour& Controller() override { return *this; }
    void HideMoreOptionsMenu();
    // Stops the countdown, then opens the end popup a second after the last task.
    engine::Sequence End();
    // The stars the win just made earns: by the time left and the room's thresholds.
    static int StarsEarned();
    // Shows the "coming soon" message for a while, then goes to the map.
    engine::Sequence LeaveForMap();
    // Every way out of a popup back into play: the room plays again 0.7 seconds later.
    engine::Sequence DelayPause();
    // Sets the blocker to blockRays after time seconds.
    engine::Sequence SetBlockAll(float time, bool blockRays);
    // Closes the more-options menu after five seconds of play; paused time does not count.
    engine::Sequence AutoHideMoreOptionsMenu();
    // The hint and video sequences, run by name on this controller; RoomHints says when each ends.
    engine::Sequence FadeInHint() { return hints_.FadeInHint(); }
    engine::Sequence FadeOutHint() { return hints_.FadeOutHint(); }
    engine::Sequence TimeNoThanks() { return hints_.TimeNoThanks(); }
    engine::Sequence ErrorWatchVideoUnblock() { return hints_.ErrorWatchVideoUnblock(); }
    engine::Sequence CloseHintError() { return hints_.CloseHintError(); }
    engine::Sequence DelayErrorMessage() { return hints_.DelayErrorMessage(); }

    RoomHints::Fields HintFields();
    RoomHints hints_{*this, HintFields()};
};
