#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/content/ItemsData.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/MenuManager.h"
#include "game/room/OutOfTimeMessage.h"
#include "game/room/StarRow.h"
#include "game/room/Tutorial.h"
#include "game/state/PlayMode.h"
#include "game/state/PrefKeys.h"
#include "tests/game/room/PlayingRoom.h"

using namespace engine;

namespace {

constexpr const char* kPauseButton = "Canvas/btnPause";
constexpr const char* kResumeButton = "Canvas/PopUps/PopUpPause/AnimationHolder/Body/ContentHolder/btnResume";

void ReportTasks(int n) {
    for (int i = 0; i < n; ++i) PlayingRoom::ReportTask({static_cast<float>(i % 5) - 2, 0, 0});
}

// ---- the end of the level ----

TEST(LevelEnd, TheLastTaskStopsTheClockAndOpensTheCompletedPopUpASecondLater) {
    PlayingRoom r;
    r.Play();
    const Image* fill = r.Find("TaskCounter/TaskFill")->Get<Image>();
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    ReportTasks(6);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);  // the counter's fill follows the count
    ReportTasks(17);
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_EQ(r.Find("TaskCounter/txtCompletedTasks")->Get<Text>()->GetText(), "23");
    PlayingRoom::ReportTask();
    EXPECT_EQ(GameData::CompletedTasks, 24);
    EXPECT_EQ(r.Find("TaskCounter/txtCompletedTasks")->Get<Text>()->GetText(), "24");
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_FALSE(r.Timer().IsInvoking("TimerTick"));
    PlayingRoom::ReportTask();  // a late report keeps the count at the total
    EXPECT_EQ(GameData::CompletedTasks, 24);
    const std::string time = r.TimeText();
    r.Seconds(0.95f);
    EXPECT_FALSE(r.IsOpen("PopUpLevelCompleted"));
    r.Seconds(0.1f);
    EXPECT_TRUE(r.IsOpen("PopUpLevelCompleted"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpLevelCompleted");
    EXPECT_EQ(GameData::LastLevel, 2);
    EXPECT_EQ(PreferenceStore::Current().GetInt("LastLevel"), 2);
    r.SettlePopUp();
    r.Seconds(2);
    EXPECT_EQ(r.TimeText(), time);  // the clock froze
    r.Shot("popup_level_completed");
}

// A win keeps the room's time (the seconds the clock took off) when it beats the best one, and
// leaves a better one alone.
struct BestTimeCase {
    int storedBefore;  // 0: none stored
    bool beaten;
};
class AWinsTime : public ::testing::TestWithParam<BestTimeCase> {};

TEST_P(AWinsTime, IsTheBestTimeOnlyWhenItBeatsIt) {
    PlayingRoom r;
    if (GetParam().storedBefore > 0) PreferenceStore::Current().SetInt("BestTime1", GetParam().storedBefore);
    r.Play();
    r.Seconds(12.5f);
    ReportTasks(GameData::TotalTasks);
    const int spent = r.Timer().secondsSpent;
    EXPECT_EQ(spent, 285 - GameData::TimeLeft);
    EXPECT_GE(spent, 10);
    EXPECT_EQ(PrefKeys::ReadBestTime(1), GetParam().beaten ? spent : GetParam().storedBefore);
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, AWinsTime,
                         ::testing::Values(BestTimeCase{0, true}, BestTimeCase{200, true}, BestTimeCase{5, false}));

TEST(LevelEnd, LeavingInTheSecondBeforeThePopUpKeepsTheUnlockedRoom) {
    PlayingRoom r;
    r.Play();
    ReportTasks(GameData::TotalTasks);
    r.Seconds(0.5f);
    EXPECT_FALSE(r.IsOpen("PopUpLevelCompleted"));
    r.Tap("Canvas/btnMoreOptions");
    r.Tap("Canvas/MoreOptionsMenu/btnHome");
    r.Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Map");
    EXPECT_EQ(GameData::LastLevel, 2);
    EXPECT_EQ(PreferenceStore::Current().GetInt("LastLevel"), 2);
}

TEST(LevelEnd, TheLastRoomShowsTheWinPopUpAndUnlocksNothing) {
    PlayingRoom r(8);
    EXPECT_EQ(GameData::TimeLeft, 180);
    r.Play();
    ReportTasks(GameData::TotalTasks);
    r.Seconds(1.05f);
    EXPECT_TRUE(r.IsOpen("PopUpWIN"));
    EXPECT_FALSE(r.IsOpen("PopUpLevelCompleted"));
    EXPECT_EQ(GameData::LastLevel, 1);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("LastLevel"));
    r.SettlePopUp();
    r.Shot("popup_win");
}

// ---- the win's look: the stars, the gleam over the tidy room, the confetti ----

StarRow& StarsOf(const std::string& popup) {
    return *PlayingRoom::PopUp(popup)->FindChild("AnimationHolder/Body/Stars")->Get<StarRow>();
}

bool Earned(const StarRow& row, const Ref<Image>& star) { return star->GetSprite() == row.earned; }

struct StarCase {
    int timeLeft;  // at the last task
    bool relaxed;
    int stars;
};
class AWinsStars : public ::testing::TestWithParam<StarCase> {};

// Room 1's map asks for 120 seconds left for three stars and 50 for two.
TEST_P(AWinsStars, FollowTheTimeLeftAgainstTheRoomsThresholds) {
    const StarCase c = GetParam();
    PlayingRoom r;
    if (c.relaxed) PlayMode::Override(PlayChoice::Relaxed, true);
    r.Play();
    ReportTasks(GameData::TotalTasks - 1);
    GameData::TimeLeft = c.timeLeft;
    PlayingRoom::ReportTask();
    r.Seconds(1.05f);
    ASSERT_TRUE(r.IsOpen("PopUpLevelCompleted"));
    r.SettlePopUp();
    r.Seconds(1.5f);  // every star has popped in
    const StarRow& row = StarsOf("PopUpLevelCompleted");
    EXPECT_EQ(row.Shown(), c.stars);
    const Ref<Image> stars[] = {row.star1, row.star2, row.star3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Earned(row, stars[i]), i < c.stars) << "star " << i + 1;
        EXPECT_EQ(stars[i]->object().LocalScale(), (Vec3{1, 1, 1})) << "star " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, AWinsStars,
                         ::testing::Values(StarCase{285, false, 3}, StarCase{120, false, 3}, StarCase{119, false, 2},
                                           StarCase{50, false, 2}, StarCase{49, false, 1}, StarCase{1, false, 1},
                                           StarCase{1, true, 3}));

int ParticlesOf(const std::string& path) {
    std::vector<ParticleSystem*> systems;
    PlayingRoom::Find(path)->GetAllInChildren<ParticleSystem>(systems, true);
    int count = 0;
    for (const ParticleSystem* ps : systems) count += ps->ParticleCount();
    return count;
}

TEST(LevelEnd, AGleamCrossesTheTidyRoomThenConfettiFallsOverTheWholeScreen) {
    PlayingRoom r;
    r.Play();
    ReportTasks(GameData::TotalTasks);
    r.Seconds(0.5f);
    EXPECT_GT(ParticlesOf("RoomFx/Sweep"), 0);
    EXPECT_EQ(ParticlesOf("RoomFx/Confetti"), 0);  // not before the popup
    r.Seconds(0.55f);
    ASSERT_TRUE(r.IsOpen("PopUpLevelCompleted"));
    r.Seconds(0.3f);
    EXPECT_TRUE(SoundManager::Instance()->celebration->IsPlaying());
    r.Seconds(1.2f);
    // Paper of every colour, spread from one side of the screen to the other, on its way down.
    std::vector<ParticleSystem*> colours;
    PlayingRoom::Find("RoomFx/Confetti")->GetAllInChildren<ParticleSystem>(colours, true);
    ASSERT_EQ(colours.size(), 6u);
    const WorldRect view = engine::Camera::Main()->VisibleRect();
    float left = view.x + view.width, right = view.x;
    for (const ParticleSystem* ps : colours) {
        EXPECT_GT(ps->ParticleCount(), 0) << ps->object().Name();
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            left = std::min(left, ps->WorldPositionOf(p).x);
            right = std::max(right, ps->WorldPositionOf(p).x);
        }
    }
    EXPECT_LT(left, view.x + view.width * 0.15f);
    EXPECT_GT(right, view.x + view.width * 0.85f);
}

TEST(LevelEnd, WithReducedMotionTheWinIsStillButSoundsAndShowsItsStars) {
    PlayingRoom r;
    PlayMode::Override(PlayChoice::ReducedMotion, true);
    r.Play();
    ReportTasks(GameData::TotalTasks);
    r.Seconds(0.5f);
    EXPECT_EQ(ParticlesOf("RoomFx/Sweep"), 0);
    r.Seconds(0.6f);
    ASSERT_TRUE(r.IsOpen("PopUpLevelCompleted"));
    // The stars are there at once, at their size: no pop.
    const StarRow& row = StarsOf("PopUpLevelCompleted");
    EXPECT_EQ(row.Shown(), 3);
    EXPECT_EQ(row.star1->object().LocalScale(), (Vec3{1, 1, 1}));
    r.Seconds(0.3f);
    EXPECT_TRUE(SoundManager::Instance()->celebration->IsPlaying());
    r.Seconds(0.7f);
    EXPECT_EQ(ParticlesOf("RoomFx/Confetti"), 0);
}

TEST(LevelEnd, ReplayingALowerRoomLeavesTheStoredProgressAlone) {
    PlayingRoom r;
    PreferenceStore::Current().SetInt("LastLevel", 5);
    GameData::LastLevel = 5;
    r.Play();
    ReportTasks(GameData::TotalTasks);
    r.Seconds(1.05f);
    EXPECT_TRUE(r.IsOpen("PopUpLevelCompleted"));
    EXPECT_EQ(GameData::LastLevel, 5);
    EXPECT_EQ(PreferenceStore::Current().GetInt("LastLevel"), 5);
}

TEST(LevelEnd, WaitingOutTheClockLosesTheRoom) {
    PlayingRoom r;
    r.Play();
    // Tenth-of-a-second steps: the clock ticks once a second whatever the step.
    int steps = 0;
    while (!r.IsOpen("PopUpLevelFailed") && steps < 3000) {
        r.game.Frames(1, 0.1f);
        ++steps;
    }
    ASSERT_TRUE(r.IsOpen("PopUpLevelFailed"));
    // Counting starts with the first tick after the start pause (t = 3): 285 ticks later it is over.
    EXPECT_NEAR(Time::GameTime(), 3.0 + 284.0, 0.15);
    EXPECT_EQ(GameData::TimeLeft, 0);
    EXPECT_TRUE(GameData::bOutOfTime);
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_EQ(r.TimeText(), "0:00");
    EXPECT_FALSE(r.TimeBlinks());
    EXPECT_FALSE(r.CountdownSounds());
    // Nothing was tidied: the popup does not call that close.
    const auto* line = r.game.World().Find("PopUpLevelFailed/AnimationHolder/Body/TextMessage")->Get<engine::Text>();
    EXPECT_EQ(line->GetText(), OutOfTimeMessage::LineFor(0, GameData::TotalTasks));
    EXPECT_EQ(line->GetText().find("close"), std::string::npos);
    r.SettlePopUp();
    r.Shot("popup_level_failed");
}

// ---- leaving the room ----

TEST(LeavingTheRoom, ReplayLoadsTheSameRoomAfresh) {
    PlayingRoom r;
    r.WithoutAdController();
    r.Play();
    r.Room().OutOfTime();
    r.SettlePopUp();
    const RoomScene* before = &r.Room();
    r.Tap("Canvas/PopUps/PopUpLevelFailed/AnimationHolder/Body/btnReplay");
    r.Frames(2);
    EXPECT_NE(&r.Room(), before);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Room");
    EXPECT_EQ(RoomScene::selectedRoom, 1);
    EXPECT_EQ(GameData::TimeLeft, 285);
    EXPECT_FALSE(r.IsOpen("PopUpLevelFailed"));
    EXPECT_TRUE(AdController::ShowInterstitialAds);
}

TEST(LeavingTheRoom, NextLevelLoadsTheFollowingRoom) {
    LastRoomAssets assets({2});
    PlayingRoom r(1, true, assets.Root().string());
    r.WithoutAdController();
    r.Play();
    ReportTasks(GameData::TotalTasks);
    r.Seconds(1.05f);
    r.SettlePopUp();
    const RoomScene* before = &r.Room();
    r.Tap("Canvas/PopUps/PopUpLevelCompleted/AnimationHolder/Body/btnNextLevel");
    r.Frames(2);
    EXPECT_NE(&r.Room(), before);
    EXPECT_EQ(RoomScene::selectedRoom, 2);
    EXPECT_EQ(GameData::CurrentLevel, 2);
    EXPECT_EQ(GameData::TimeLeft, 270);
    EXPECT_TRUE(AdController::ShowInterstitialAds);
}

// A next room that has no content yet, or whose content the check refuses, is never entered: the
// player is told and sent to the map.
TEST(LeavingTheRoom, NextLevelIntoARoomThatCannotBePlayedSaysSoAndGoesToTheMap) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused content" : "no content");
        LastRoomAssets assets(refused ? std::vector<int>{2} : std::vector<int>{});  // else room 1 alone
        if (refused) assets.WriteTable(2, "Candle,move,A24,E8,nan,35,0,0.01,1,,,,,,\n");
        PlayingRoom r(1, true, assets.Root().string());
        r.Play();
        ReportTasks(GameData::TotalTasks);
        r.Seconds(1.05f);
        r.SettlePopUp();
        r.Tap("Canvas/PopUps/PopUpLevelCompleted/AnimationHolder/Body/btnNextLevel");
        r.SettlePopUp();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Room");
        EXPECT_TRUE(r.IsOpen("PopUpMessage"));
        EXPECT_FALSE(r.IsOpen("PopUpLevelCompleted"));
        EXPECT_EQ(RoomScene::selectedRoom, 1);
        if (!refused) r.Shot("popup_coming_soon");
        r.Seconds(2.5f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Map");
        EXPECT_EQ(GameData::LastLevel, 2);
        EXPECT_EQ(ItemsData::AnyRefused(), refused);
    }
}

TEST(LeavingTheRoom, HomeStopsTheClockAndGoesToTheMap) {
    PlayingRoom r;
    r.WithoutAdController();
    r.Play();
    r.Room().btnPauseClick();
    r.SettlePopUp();
    r.Tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/ContentHolder/btnHome");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Map");
    EXPECT_TRUE(AdController::ShowInterstitialAds);
}

// A refused load of the map leaves the level as it was before the press.
TEST(LeavingTheRoom, ARefusedMapLeavesTheClockRunningAndTheRoomUsable) {
    LastRoomAssets assets({}, "Map");
    PlayingRoom r(1, true, assets.Root().string());
    r.Play();
    r.Tap("Canvas/btnMoreOptions");
    Log::StartCapture();
    r.Tap("Canvas/MoreOptionsMenu/btnHome");
    EXPECT_TRUE(Log::Contains("scene 'Map'"));
    Log::StopCapture();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Room");
    EXPECT_TRUE(r.Timer().IsInvoking("TimerTick"));
    EXPECT_FALSE(r.Blocker().BlocksRaycasts());
    EXPECT_FALSE(AdController::ShowInterstitialAds);
    const int time = GameData::TimeLeft;
    r.Seconds(2.1f);
    EXPECT_LT(GameData::TimeLeft, time);
}

// ---- pause ----

TEST(Pause, ByTouchFreezesTheClockAndResumeLetsItRunAgain) {
    PlayingRoom r;
    r.Play();
    r.Tap(kPauseButton);
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(r.IsOpen("PopUpPause"));
    EXPECT_TRUE(r.Blocker().BlocksRaycasts());
    r.SettlePopUp();
    EXPECT_FALSE(r.Blocker().BlocksRaycasts());  // the opening's end lets the popup's buttons work
    r.Shot("popup_pause");
    const int time = GameData::TimeLeft;
    r.Seconds(3);
    EXPECT_EQ(GameData::TimeLeft, time);
    r.Tap(kResumeButton);
    EXPECT_TRUE(RoomScene::bPause);
    r.Seconds(0.6f);
    EXPECT_TRUE(RoomScene::bPause);
    r.Seconds(0.15f);
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_FALSE(r.IsOpen("PopUpPause"));
    r.Seconds(2.1f);
    EXPECT_LT(GameData::TimeLeft, time);
}

TEST(Pause, TheBackKeyPausesAndKeepsTheRoomsEntry) {
    PlayingRoom r;
    r.Play();
    r.Back();
    EXPECT_TRUE(r.IsOpen("PopUpPause"));
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnPauseClick");
}

struct RefusedPause {
    const char* name;
    bool tutorial;
    std::function<void(PlayingRoom&)> before;
};

void PrintTo(const RefusedPause& c, std::ostream* os) { *os << c.name; }

class PauseRefused : public ::testing::TestWithParam<RefusedPause> {};

TEST_P(PauseRefused, OpensNothing) {
    PlayingRoom r(1, !GetParam().tutorial);
    GetParam().before(r);
    const bool paused = RoomScene::bPause;
    r.Back();
    r.Room().btnPauseClick();
    EXPECT_FALSE(r.IsOpen("PopUpPause"));
    EXPECT_EQ(RoomScene::bPause, paused);
    EXPECT_FALSE(r.Blocker().BlocksRaycasts());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PauseRefused,
    ::testing::Values(RefusedPause{"InTheFirstTwoSeconds", false, [](PlayingRoom& r) { r.Seconds(1.5f); }},
                      RefusedPause{"DuringTheTutorial", true, [](PlayingRoom& r) { r.Seconds(3); }},
                      RefusedPause{"WhileATaskAnimationRuns", false,
                                   [](PlayingRoom& r) {
                                       r.Play();
                                       RoomScene::bTaskAnim = true;
                                   }},
                      RefusedPause{"AfterTheLastTask", false,
                                   [](PlayingRoom& r) {
                                       r.Play();
                                       ReportTasks(GameData::TotalTasks);
                                       r.Seconds(0.5f);
                                       RoomScene::bTaskAnim = false;
                                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Pause, ASecondPressFindsTheRoomPausedAndOpensNothingMore) {
    PlayingRoom r;
    r.Play();
    r.Room().btnPauseClick();
    r.SettlePopUp();
    ASSERT_FALSE(r.Blocker().BlocksRaycasts());
    r.Room().btnPauseClick();
    EXPECT_FALSE(r.Blocker().BlocksRaycasts());  // an accepted press would raise it for three seconds
    EXPECT_TRUE(r.IsOpen("PopUpPause"));
}

// ---- the more-options menu ----

TEST(MoreOptions, ClosesByItselfAfterFiveSecondsOfPlay) {
    PlayingRoom r;
    r.Play();
    Object& background = *r.Find("Canvas/btnMoreOptions/MenuBG");
    r.Tap("Canvas/btnMoreOptions");
    EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
    EXPECT_FLOAT_EQ(background.LocalScale().x, -1);
    Log::StartCapture();
    r.Seconds(4.8f);
    EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
    r.Seconds(0.4f);
    EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
    EXPECT_TRUE(Log::Contains("HIDE MORE OPTIONS"));
    Log::StopCapture();
    EXPECT_FLOAT_EQ(background.LocalScale().x, 1);
    r.Seconds(0.5f);
    EXPECT_EQ(r.Find("Canvas/MoreOptionsMenu")->Get<Animator>()->CurrentStateName(), "Hidden");
}

TEST(MoreOptions, PausedTimeDoesNotCount) {
    PlayingRoom r;
    r.Play();
    r.Room().btnMenuClick();
    r.Seconds(2);
    r.Room().btnMoreAppsClick();  // pauses the room but leaves the menu open
    r.Seconds(10);
    EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
    r.Room().btnCloseMoreAppsClick();
    r.Seconds(0.7f + 2.4f);  // back in play 0.7 s after the close
    EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
    r.Seconds(1.2f);
    EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
}

TEST(MoreOptions, PauseClosesTheOpenMenuFirst) {
    PlayingRoom r;
    r.Play();
    r.Room().btnMenuClick();
    r.Room().btnPauseClick();
    EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
    EXPECT_FLOAT_EQ(r.Find("Canvas/btnMoreOptions/MenuBG")->LocalScale().x, 1);
    EXPECT_TRUE(r.IsOpen("PopUpPause"));
}

TEST(MoreOptions, TheSoundButtonSwitchesOffSilentlyAndOnWithAClick) {
    PlayingRoom r;
    r.Play();
    r.Tap("Canvas/btnMoreOptions");
    r.Seconds(0.4f);
    Image& icon = *r.Find("Canvas/MoreOptionsMenu/btnSound/BtnSoundIcon")->Get<Image>();
    r.Tap("Canvas/MoreOptionsMenu/btnSound");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(PreferenceStore::Current().GetInt("SoundOn"), 0);
    EXPECT_EQ(icon.GetSprite(), r.Room().SoundOff);
    EXPECT_FALSE(r.ClickSounds());
    r.Tap("Canvas/MoreOptionsMenu/btnSound");
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(icon.GetSprite(), r.Room().SoundOn);
    EXPECT_TRUE(r.ClickSounds());
}

// ---- more apps ----

TEST(MoreApps, PausesTheRoomAndTheBackKeyClosesIt) {
    PlayingRoom r;
    r.Play();
    r.Room().btnMenuClick();
    r.Seconds(0.4f);
    r.Tap("Canvas/MoreOptionsMenu/btnMoreApps");
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(r.IsOpen("PopUpCrossPromotion"));
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnCloseMoreAppsClick");
    r.SettlePopUp();
    r.Shot("popup_more_apps");
    r.Back();
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
    r.Seconds(0.75f);
    EXPECT_FALSE(r.IsOpen("PopUpCrossPromotion"));
    EXPECT_FALSE(RoomScene::bPause);
}

TEST(MoreApps, ItsOwnCloseButtonTakesItsBackKeyEntryAlong) {
    PlayingRoom r;
    r.Play();
    r.Room().btnMoreAppsClick();
    r.SettlePopUp();
    r.Tap("Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/btnClose");
    r.Seconds(1);
    EXPECT_FALSE(r.IsOpen("PopUpCrossPromotion"));
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);

    // The next press pauses, and a press under the pause popup leaves the clock stopped.
    r.Back();
    EXPECT_TRUE(r.IsOpen("PopUpPause"));
    r.Seconds(2.5f);
    r.Back();
    r.Seconds(1);
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(r.IsOpen("PopUpPause"));

    // A close that finds the popup put away lifts no pause.
    r.Room().btnCloseMoreAppsClick();
    r.Seconds(1);
    EXPECT_TRUE(RoomScene::bPause);
}

TEST(MoreApps, IsRefusedWhileATaskAnimationRuns) {
    PlayingRoom r;
    r.Play();
    RoomScene::bTaskAnim = true;
    r.Room().btnMoreAppsClick();
    EXPECT_FALSE(r.IsOpen("PopUpCrossPromotion"));
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
}

}  // namespace
