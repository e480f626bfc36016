/*
 * Runs one level from scene load to win or loss. OnCreate fits the room to the screen, OnStart
 * resets the level's state and has RoomBuilder fill the room, and after that the work is driven by
 * messages, button handlers and sequences that are reached through the names in Describe.
 * TaskCompleted counts towards End, while OutOfTime leads to the video offer or the failed popup.
 * Two gates are shared by nearly all of it: bPause holds the level, and BlockAll holds back
 * touches. The static selectedRoom carries the choice of room across a scene load.
 */
#include "game/room/RoomScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundButton.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemsData.h"
#include "game/content/RoomMap.h"
#include "game/content/RoomStars.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/MenuManager.h"
#include "game/navigation/MessageTexts.h"
#include "game/room/GameTimer.h"
#include "game/room/ParticlesController.h"
#include "game/room/RoomBuilder.h"
#include "game/room/RoomFx.h"
#include "game/room/StarRow.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/GameStatics.h"
#include "game/state/PlayMode.h"
#include "game/state/PrefKeys.h"

using namespace engine;

namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

SoundManager* Sound() { return SoundManager::Instance(); }

// Also true for 0 of 0, the state of a room that was not built, so the pause and more-apps buttons
// do nothing there.
bool AllTasksDone() { return GameData::CompletedTasks == GameData::TotalTasks; }

}  // namespace

// Gives 1 at 16:9 and changes slightly with the shape of the screen: 4:3 gives about 0.969 and 2:1
// about 1.016. The height must not be 0.
float RoomScene::ScreenFitScale(float width, float height) { return 1.0f + (1.7777778f - width / height) * -0.07f; }

void RoomScene::OnCreate() {
    bTaskAnim = false;
    const float k = ScreenFitScale(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // The background's parent is scaled, so everything under it follows. This has to be done
    // before the OnStart calls, where the hint layer copies the fit.
    if (LevelBg && LevelBg->object().Parent()) LevelBg->object().Parent()->SetLocalScale({k, k, k});
}

void RoomScene::OnStart() {
    GameData::bWatchVideoReady = false;
    Input::SetMultiTouch(false);
    SoundButton::ShowState(BtnSoundIcon, SoundOn, SoundOff);
    bMoreOptionsMenu = false;
    GameData::Init();
    if (Tutorial* tutorial = object().Get<Tutorial>()) {
        // The tutorial needs a playable room as well as a first visit or the test switch; in a
        // refused room there would be nothing for it to point at.
        if (ItemsData::Playable(selectedRoom) && (GameData::TutorialShown == 0 || GameData::TestTutorial)) {
            tutorial->SetEnabled(true);
            Tutorial::bTutorial = true;
        } else {
            tutorial->DestroyTut();
            Tutorial::bTutorial = false;
        }
    }
    if (HintBg) HintBg->object().SetActive(true);
    GameData::CurrentLevel = selectedRoom;
    // Both counts go to 0 before the build, since the total is added to further down and would
    // otherwise carry over from the last room.
    GameData::TotalTasks = 0;
    GameData::CompletedTasks = 0;
    bPause = true;
    // The level starts paused and WaitStart lifts that two seconds later. Starting it under a name
    // lets the refused-room branch below stop it.
    StartSequence("WaitStart", WaitStart());
    GameData::SetNewLevel();
    // Drawn once with a total of 0, which empties the bar, and again at the end with the real
    // total.
    ShowTaskCount();
    if (imgHintsLeft && GameData::HintsLeft >= 0 && GameData::HintsLeft < static_cast<int>(hintsLeft.size()))
        imgHintsLeft->SetSprite(hintsLeft[static_cast<size_t>(GameData::HintsLeft)]);

    const RoomBuilder::Built built = RoomBuilder(selectedRoom, LevelBg, HintBg).Build();
    tools = built.tools;
    ToolActionsLeft = built.toolActionsLeft;
    // RoomHints holds a reference to this member, so the list has to be assigned into it for the
    // hints to see the new room's sprites.
    HintSprites = built.hintSprites;
    if (!built.playable) {
        // A room the asset check would reject is never played: it stays paused with no items.
        StopSequence("WaitStart");
        // WaitStart is stopped before this, as it would otherwise lift the pause two seconds into
        // an empty room.
        bPause = true;
        SetText(txtAllTasks, "0");
        return;
    }
    GameData::TotalTasks += built.tasks;  // one task per item built
    SetText(txtAllTasks, std::to_string(GameData::TotalTasks));
    ShowTaskCount();
}

Sequence RoomScene::WaitStart() {
    co_await WaitSeconds(2.0f);
    bPause = false;
}

// With 5 tasks, the fourth report makes 4 and only plays the counter's animation; the fifth makes
// 5, pauses the level and starts End. itemPos is where the particles set out towards the counter.
void RoomScene::TaskCompleted(Vec3 itemPos) {
    if (SoundManager* sound = Sound()) sound->Play_TaskCompleted();
    if (psController && animTasks) psController->ShootPS(itemPos, animTasks->object().Position());
    GameData::CompletedTasks += 1;
    if (GameData::CompletedTasks < GameData::TotalTasks) {
        if (animTasks) animTasks->SetTrigger("tTaskCompleted");
    } else {
        // A report after the last one keeps the count at the total.
        GameData::CompletedTasks = GameData::TotalTasks;
        bPause = true;
        if (animTasks) animTasks->SetTrigger("tAllTasksCompleted");
        StartSequence("End");
    }
    ShowTaskCount();
}

void RoomScene::ShowTaskCount() {
    SetText(txtCompletedTasks, std::to_string(GameData::CompletedTasks));
    if (imgTasksFill) {
        const int total = GameData::TotalTasks;
        // The cast comes before the division: 3 of 8 gives 0.375, where whole numbers would give 0
        // until the last task. A total of 0 leaves the bar empty instead of dividing by it.
        imgTasksFill->SetFillAmount(total > 0 ? static_cast<float>(GameData::CompletedTasks) / total : 0.0f);
    }
}

Sequence RoomScene::End() {
    // The clock stops first, because the best time is read from it just below and the stars are
    // worked out from the time left a second later.
    StopTimer();
    // The next room opens with the last task, not with the popup: leaving the room during the
    // second's wait must not lose it.
    const bool lastRoom = GameData::CurrentLevel > 7;
    // Rooms 1 to 7 open the next one; room 8 is the last and has none to open.
    if (!lastRoom) GameData::UnlockLevel();
    if (const GameTimer* timer = object().Get<GameTimer>())
        PrefKeys::RecordBestTime(GameData::CurrentLevel, timer->secondsSpent);
    // The second's wait is the player's look at the tidy room: a gleam sweeps over it.
    RoomFx* fx = RoomFx::Current();
    if (fx) fx->SweepRoom();
    co_await WaitSeconds(1.0f);
    // The last room has no next one: its win popup carries no next-level button.
    const Ref<Object>& popup = lastRoom ? PopUpWIN : PopUpLevelCompleted;
    ShowPopUp(popup);
    // A popup that is not wired only costs the stars; the celebration still follows.
    if (StarRow* stars = popup ? popup->GetInChildren<StarRow>(true) : nullptr) stars->Show(StarsEarned());
    if (fx) fx->Celebrate();
}

// Rates the win by the time left against the thresholds in the room's map. Any failure to get
// those thresholds gives the full row, so a win is never marked down for bad data.
int RoomScene::StarsEarned() {
    // Without a countdown there is no time left to rate: a relaxed room is played for the tidying
    // alone, and finishing it earns the full row rather than a grade the player opted out of.
    if (PlayMode::On(PlayChoice::Relaxed)) return RoomStars::kMost;
    std::string fault;
    std::optional<StarThresholds> thresholds;
    // Both steps share one fault text, so the warning below serves a map that does not load as
    // well as thresholds that are not accepted.
    if (const std::optional<RoomMap> map = RoomMap::Load(GameData::CurrentLevel, fault))
        thresholds = RoomStars::Of(*map, "rooms/" + RoomMap::FileName(GameData::CurrentLevel), fault);
    if (!thresholds) {
        // Our own data is at fault, not the player: the win keeps its full row.
        Log::Warning(fault + "; the win shows every star");
        return RoomStars::kMost;
    }
    return RoomStars::Earned(*thresholds, GameData::TimeLeft);
}

// The first time the clock runs out the video is offered, if one is ready; the second time the
// level is failed. bWatchVideoReady is set back to false at each room start.
void RoomScene::OutOfTime() {
    bPause = true;
    if (GameData::bWatchVideoReady && videoBonusTime == 0) {
        ShowPopUp(PopUpWatchVideoForTime);
        // Counted when the offer is shown, not when the video is watched, so declining uses it up
        // too.
        videoBonusTime += 1;
    } else {
        ShowPopUp(PopUpLevelFailed);
    }
}

void RoomScene::ShowPopUp(const Ref<Object>& popup) {
    if (menuManager) menuManager->ShowPopUpMenu(popup);
}

void RoomScene::ClosePopUp(const Ref<Object>& popup) {
    if (menuManager) menuManager->ClosePopUpMenu(popup);
}

void RoomScene::ShowPopUpMessage(const std::string& title, const std::string& text) {
    if (menuManager) menuManager->ShowPopUpMessage(title, text);
}

// Sent by name to this same object, where End also finds the GameTimer, so the text must match the
// name the receiver registers.
void RoomScene::StopTimer() { object().SendMessage("StopTimer"); }

// The values are matched to RoomHints::Fields by position alone. Several neighbours share a type,
// such as the flags and the three popups, so a swapped pair would still compile. Most of them are
// references into this controller, which therefore has to outlive the hints.
RoomHints::Fields RoomScene::HintFields() {
    return {bHintActivated,
            bVideoBonusHintActivated,
            videoBonusHints,
            menuWatchVideoName,
            bPause,
            HintSprites,
            HintBg,
            txtHintsLeft,
            imgHintsLeft,
            hintsLeft,
            imgHintsLeftOff,
            btnHintsLeft,
            PopUpWatchVideoForTime,
            PopUpLevelFailed,
            PopUpVideoNotAvailable};
}

// Changes only whether touches are caught; the overlay's alpha is left as it is, unlike in
// SetBlockAll.
void RoomScene::SetBlockRays(bool blockRays) {
    if (BlockAll) BlockAll->SetBlocksRaycasts(blockRays);
}

void RoomScene::btnPauseClick() {
    // Ignored while already paused, during the tutorial or a task animation, and once all tasks
    // are done, when End is about to open its own popup.
    if (bPause || Tutorial::bTutorial || bTaskAnim || AllTasksDone()) return;
    bPause = true;
    // btnMenuClick is a toggle, so it may be called only while the menu is open; here it closes
    // it.
    if (bMoreOptionsMenu) btnMenuClick();
    SetBlockRays(true);
    // Touches stay blocked for AnimationInactiveTime while the popup opens; the sequence then lets
    // them through again.
    StartSequence("SetBlockAll", SetBlockAll(GameData::AnimationInactiveTime, false));
    ShowPopUp(PopUpPause);
}

void RoomScene::btnResumeGameClick() {
    ClickSound();
    // The level stays paused for another 0.7 seconds, so play does not go on under the closing
    // popup.
    StartSequence("DelayPause");
    ClosePopUp(PopUpPause);
    SetBlockRays(true);
    StartSequence("SetBlockAll", SetBlockAll(GameData::AnimationInactiveTime, false));
}

Sequence RoomScene::DelayPause() {
    co_await WaitSeconds(0.7f);
    bPause = false;
}

Sequence RoomScene::SetBlockAll(float time, bool blockRays) {
    // Looked up only when the scene did not wire it. The result is kept in the member, so
    // SetBlockRays can use it from then on.
    if (!BlockAll) {
        if (Object* foreground = World::Current().Find("ForegroundBlockAll"))
            BlockAll = BehaviourRefOf<Group>(foreground);
    }
    co_await WaitSeconds(time);
    // Tested again after the wait, since the overlay may never have been found or may have gone in
    // the meantime.
    if (!BlockAll) co_return;
    BlockAll->SetBlocksRaycasts(blockRays);
    BlockAll->SetAlpha(blockRays ? 1.0f : 0.0f);
}

void RoomScene::btnMenuClick() {
    ClickSound();
    bMoreOptionsMenu = !bMoreOptionsMenu;
    if (BtnMenuBG) {
        // The button's background mirrors on every toggle, so its arrow points the way it will go.
        Object& bg = BtnMenuBG->object();
        bg.SetLocalScale({-bg.LocalScale().x, 1, 1});
    }
    if (bMoreOptionsMenu) {
        if (animMoreOptionsMenu) {
            // The opposite trigger is cleared first, or one left over from a quick second press
            // could undo this one.
            animMoreOptionsMenu->ResetTrigger("tHide");
            animMoreOptionsMenu->SetTrigger("tShow");
        }
        // A fresh start makes the five seconds count from this opening, not from an earlier one.
        StopSequence("AutoHideMoreOptionsMenu");
        StartSequence("AutoHideMoreOptionsMenu");
    } else {
        if (animMoreOptionsMenu) {
            animMoreOptionsMenu->ResetTrigger("tShow");
            animMoreOptionsMenu->SetTrigger("tHide");
        }
        StopSequence("AutoHideMoreOptionsMenu");
    }
}

// Closes the menu after five seconds of unpaused play. Each half-second step counts only if the
// level was not paused when the step began; ten such steps make exactly 5.0, because 0.5 adds up
// without rounding.
Sequence RoomScene::AutoHideMoreOptionsMenu() {
    float waited = 0;
    while (true) {
        if (!bPause) waited += 0.5f;
        co_await WaitSeconds(0.5f);
        if (waited >= 5.0f) break;
    }
    Log::Line("HIDE MORE OPTIONS");
    HideMoreOptionsMenu();
}

// Sets the closed state outright where btnMenuClick flips it, so it is right whatever the state
// was, and it plays no click sound.
void RoomScene::HideMoreOptionsMenu() {
    if (animMoreOptionsMenu) {
        animMoreOptionsMenu->ResetTrigger("tShow");
        animMoreOptionsMenu->SetTrigger("tHide");
    }
    bMoreOptionsMenu = false;
    if (BtnMenuBG) BtnMenuBG->object().SetLocalScale({1, 1, 1});
}

void RoomScene::btnMoreAppsClick() {
    // Unlike the pause, this does not look at bPause.
    if (Tutorial::bTutorial || bTaskAnim || AllTasksDone()) return;
    bPause = true;
    ClickSound();
    ShowPopUp(PopUpCrossPromotion);
    // Puts the close handler on the back key's stack. The name must be the one Describe registers
    // and the one btnCloseMoreAppsClick compares with.
    EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", "");
}

void RoomScene::btnCloseMoreAppsClick() {
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    Log::Line(stack.empty() ? std::string() : stack.top());
    // The back key pops this entry before it calls here; the popup's own button must pop it too, or
    // a later press would "close" a popup that is gone and lift the pause from under another one.
    if (!stack.empty() && stack.top() == "btnCloseMoreAppsClick") stack.pop();
    // A second call for a popup that is already closed ends here, before it can start another
    // DelayPause.
    if (!PopUpCrossPromotion || !PopUpCrossPromotion->ActiveSelf()) return;
    StartSequence("DelayPause");
    ClickSound();
    ClosePopUp(PopUpCrossPromotion);
}

void RoomScene::btnHomeClick() {
    ClickSound();
    // A map that cannot be loaded leaves the level as it was: the clock running, touches let through.
    if (!SceneManager::LoadScene("Map")) return;
    // Asked for only once the map is on its way, so a failed load shows no advertisement and
    // leaves the timer alone.
    AdController::ShowInterstitialAds = true;
    StopTimer();
    SetBlockRays(true);
}

void RoomScene::btnReplayClick() {
    AdController::ShowInterstitialAds = true;
    StopTimer();
    ClickSound();
    SetBlockRays(true);
    SceneManager::LoadScene("Room");  // the same room: selectedRoom is unchanged
}

void RoomScene::btnNextLevelClick() {
    AdController::ShowInterstitialAds = true;
    ClickSound();
    const int next = GameData::CurrentLevel + 1;
    // Tested before anything is changed, so a refusal leaves CurrentLevel and selectedRoom on the
    // room just finished.
    if (!ItemsData::HasContent(next) || !ItemsData::Playable(next)) {
        // An empty or refused room would leave the player paused in front of nothing: say so, then the map.
        ClosePopUp(PopUpLevelCompleted);
        const MessageText message = MessageTexts::ComingSoon();
        ShowPopUpMessage(message.title, message.text);
        StartSequence("LeaveForMap", LeaveForMap());
        return;
    }
    GameData::CurrentLevel = next;
    // Set before the load, because the new scene's OnStart reads selectedRoom to choose what to
    // build: after room 3 it finds 4.
    selectedRoom = next;
    SetBlockRays(true);
    SceneManager::LoadScene("Room");
}

Sequence RoomScene::LeaveForMap() {
    // Gives the player time to read the message before the scene changes.
    co_await WaitSeconds(2.5f);
    SetBlockRays(true);
    // If the map does not load, touches are let through again; otherwise the player would be stuck
    // in the finished room.
    if (!SceneManager::LoadScene("Map")) SetBlockRays(false);
}

void RoomScene::btnSoundClick() { SoundButton::Toggle(BtnSoundIcon, SoundOn, SoundOff); }

void RoomScene::ClickSound() { SoundButton::Click(); }

namespace {
// These are static members, so they keep their values from one scene load to the next. Replay
// relies on that for selectedRoom, while OnCreate and OnStart set the other ones anew for each
// room.
engine::ClassLoadValues classLoad{GameStatics(),           RoomScene::bTaskAnim,
                                  RoomScene::bPause,       RoomScene::bMoreOptionsMenu,
                                  RoomScene::selectedRoom, RoomScene::ToolActionsLeft};
}  // namespace

// The strings are the names under which members are found at run time, so renaming one means
// changing each place that uses the text. Fields are what the room scene wires.
void RoomScene::Describe(ClassInfo<RoomScene>& info) {
    info.Field("PopUpCrossPromotion", &RoomScene::PopUpCrossPromotion);
    info.Field("PopUpPause", &RoomScene::PopUpPause);
    info.Field("PopUpLevelCompleted", &RoomScene::PopUpLevelCompleted);
    info.Field("PopUpLevelFailed", &RoomScene::PopUpLevelFailed);
    info.Field("PopUpWatchVideoForTime", &RoomScene::PopUpWatchVideoForTime);
    info.Field("PopUpVideoNotAvailable", &RoomScene::PopUpVideoNotAvailable);
    info.Field("PopUpWIN", &RoomScene::PopUpWIN);
    info.Field("menuManager", &RoomScene::menuManager);
    info.Field("SoundOn", &RoomScene::SoundOn);
    info.Field("SoundOff", &RoomScene::SoundOff);
    info.Field("BtnSoundIcon", &RoomScene::BtnSoundIcon);
    info.Field("BtnMenuBG", &RoomScene::BtnMenuBG);
    info.Field("animMoreOptionsMenu", &RoomScene::animMoreOptionsMenu);
    info.Field("BlockAll", &RoomScene::BlockAll);
    info.Field("HintBg", &RoomScene::HintBg);
    info.Field("LevelBg", &RoomScene::LevelBg);
    info.Field("animTasks", &RoomScene::animTasks);
    info.Field("txtAllTasks", &RoomScene::txtAllTasks);
    info.Field("txtCompletedTasks", &RoomScene::txtCompletedTasks);
    info.Field("imgTasksFill", &RoomScene::imgTasksFill);
    info.Field("txtHintsLeft", &RoomScene::txtHintsLeft);
    info.Field("imgHintsLeft", &RoomScene::imgHintsLeft);
    info.Field("imgHintsLeftOff", &RoomScene::imgHintsLeftOff);
    info.Field("hintsLeft", &RoomScene::hintsLeft);
    info.Field("btnHintsLeft", &RoomScene::btnHintsLeft);
    info.Field("psController", &RoomScene::psController);
    // Messages are called by name from outside the class, for example by the back key's stack, so
    // a handler that is missing here could not be reached that way.
    info.Message("TaskCompleted", &RoomScene::TaskCompleted);
    info.Message("OutOfTime", &RoomScene::OutOfTime);
    info.Message("btnPauseClick", &RoomScene::btnPauseClick);
    info.Message("btnResumeGameClick", &RoomScene::btnResumeGameClick);
    info.Message("btnMenuClick", &RoomScene::btnMenuClick);
    info.Message("btnMoreAppsClick", &RoomScene::btnMoreAppsClick);
    info.Message("btnCloseMoreAppsClick", &RoomScene::btnCloseMoreAppsClick);
    info.Message("btnHomeClick", &RoomScene::btnHomeClick);
    info.Message("btnReplayClick", &RoomScene::btnReplayClick);
    info.Message("btnNextLevelClick", &RoomScene::btnNextLevelClick);
    info.Message("btnSoundClick", &RoomScene::btnSoundClick);
    info.Message("ClickSound", &RoomScene::ClickSound);
    info.Message("ShowHint", &RoomScene::ShowHint);
    info.Message("btnWatchVideoTime", &RoomScene::btnWatchVideoTime);
    info.Message("btnTimeNoThanksClick", &RoomScene::btnTimeNoThanksClick);
    info.Message("btnClosePopUpVideoNotAvailable", &RoomScene::btnClosePopUpVideoNotAvailable);
    info.Message("FinishWatchingVideo", &RoomScene::FinishWatchingVideo);
    info.Message("FinishWatchingVideoError", &RoomScene::FinishWatchingVideoError);
    info.Message("RewardedVideoFinished", &RoomScene::RewardedVideoFinished);
    // A sequence started by name alone must be listed here. SetBlockAll takes arguments, so its
    // callers pass the running sequence along with the name and it needs no entry.
    info.Sequence("WaitStart", &RoomScene::WaitStart);
    info.Sequence("End", &RoomScene::End);
    info.Sequence("LeaveForMap", &RoomScene::LeaveForMap);
    info.Sequence("DelayPause", &RoomScene::DelayPause);
    info.Sequence("AutoHideMoreOptionsMenu", &RoomScene::AutoHideMoreOptionsMenu);
    info.Sequence("FadeInHint", &RoomScene::FadeInHint);
    info.Sequence("FadeOutHint", &RoomScene::FadeOutHint);
    info.Sequence("TimeNoThanks", &RoomScene::TimeNoThanks);
    info.Sequence("ErrorWatchVideoUnblock", &RoomScene::ErrorWatchVideoUnblock);
    info.Sequence("CloseHintError", &RoomScene::CloseHintError);
    info.Sequence("DelayErrorMessage", &RoomScene::DelayErrorMessage);
}
