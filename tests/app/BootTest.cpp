/*
 * Checks that ResetForNewRun wipes out what a played run leaves in the program's static state. One
 * test works in three steps: it gives the game's and the engine's statics values unlike their
 * initial ones, resets once, then compares each with its initial value. The two lists belong
 * together: a static checked below but not changed above would pass even if the reset forgot it,
 * so a new one needs a line in both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "Boot.h"
#include "engine/core/Input.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemsData.h"
#include "game/extras/DailyRewards.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/MenuManager.h"
#include "game/navigation/Rate.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/GlobalVariables.h"

namespace {

// Turns a plain number into the type of a static, which the callers take with decltype, so the
// test works for an enum whose enumerators it need not name.
template <class T>
T As(int value) {
    return static_cast<T>(value);
}

// Every static a run can change, changed as a played run would leave it; a new run puts each back
// to the value the program loaded with.
TEST(NewRun, BringsBackTheClassLoadValueOfEveryStatic) {
    // The test's own reference keeps the Tutorial alive through the reset, whatever happens to
    // Tutorial::Instance.
    const auto tutorial = std::make_shared<Tutorial>();

    // Every value set from here on differs from the one expected after the reset, for example 5
    // against 1 or 12 against 285.
    GameData::CurrentLevel = 5;
    GameData::LastLevel = 6;
    GameData::TimeLeft = 12;
    GameData::bOutOfTime = true;
    GameData::VideoBonusTime = 1;
    GameData::CompletedTasks = 20;
    GameData::TotalTasks = 30;
    GameData::HintsLeft = 0;
    GameData::VideoHints = 0;
    GameData::bWatchVideoReady = true;
    GameData::AnimationInactiveTime = 9;
    GameData::TestTutorial = true;
    GameData::TutorialShown = 1;
    GlobalVariables::applicationID = "app";
    GlobalVariables::firstTimeMainScene = true;
    ItemsData::Rooms[2].push_back({"Candle", {}});
    // Points into the room filled just above, so the reset has to clear the pointer as well as
    // empty the room.
    ItemsData::ActiveRoom = &ItemsData::Rooms[2];
    ItemsData::LoadError = "broken";
    ItemsData::Checked[2] = -1;
    SoundManager::musicOn = 0;
    SoundManager::soundOn = 0;
    MenuManager::activeMenu = "PopUpPause";
    MenuManager::bStartInterstitalShown = true;
    EscapeButtonManager::EscapeButonFunctionStack.push("ClosePopUpMenu");
    Rate::appStartedNumber = 4;
    Rate::alreadyRated = 1;
    AdController::ShowRewardedAds = true;
    AdController::ShowInterstitialAds = true;
    RoomScene::bTaskAnim = true;
    // This flag starts out true, so false is the changed value here, as with the sleep and
    // multi-touch settings further down.
    RoomScene::bPause = false;
    RoomScene::bMoreOptionsMenu = true;
    RoomScene::selectedRoom = 7;
    RoomScene::ToolActionsLeft = {1, 2, 3};
    Item::bCleaning = true;
    Item::TopBorder = 4;
    Item::LeftBorder = -4;
    CleaningTool::activeToolNo = 2;
    CleaningTool::bCleaning = true;
    CleaningTool::cleaningToolNo = 3;
    Tutorial::bTutorial = true;
    Tutorial::Instance = tutorial;
    Tutorial::TutorialPhase = As<decltype(Tutorial::TutorialPhase)>(3);
    DailyRewards::LevelReward = 5;
    engine::Screen::SetSize(640, 480);
    engine::Screen::SetSleepAllowed(false);
    engine::Time::SetTimeScale(0);
    engine::Input::SetMultiTouch(false);
    // The braces build the object {"sortingLayers": ["Default", "UI"]}, since a list made only of
    // pairs that begin with a string becomes an object. The load has to succeed, or the check for
    // a lone "Default" at the end could pass without any reset.
    ASSERT_TRUE(engine::ProjectSettings::Load(nlohmann::json{{"sortingLayers", {"Default", "UI"}}}, "test"));

    ResetForNewRun();

    EXPECT_EQ(GameData::CurrentLevel, 1);
    EXPECT_EQ(GameData::LastLevel, 1);
    EXPECT_EQ(GameData::TimeLeft, 285);
    EXPECT_FALSE(GameData::bOutOfTime);
    EXPECT_EQ(GameData::VideoBonusTime, 60);
    EXPECT_EQ(GameData::CompletedTasks, 0);
    EXPECT_EQ(GameData::TotalTasks, 24);
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_EQ(GameData::VideoHints, 2);
    EXPECT_FALSE(GameData::bWatchVideoReady);
    EXPECT_EQ(GameData::AnimationInactiveTime, 3.0f);
    EXPECT_FALSE(GameData::TestTutorial);
    EXPECT_EQ(GameData::TutorialShown, 0);
    EXPECT_EQ(GlobalVariables::applicationID, "");
    EXPECT_FALSE(GlobalVariables::firstTimeMainScene);
    EXPECT_TRUE(ItemsData::Rooms[2].empty());
    EXPECT_EQ(ItemsData::ActiveRoom, nullptr);
    EXPECT_EQ(ItemsData::LoadError, "");
    EXPECT_EQ(ItemsData::Checked[2], 0);
    EXPECT_EQ(SoundManager::musicOn, 1);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(MenuManager::bStartInterstitalShown);
    EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
    EXPECT_EQ(Rate::appStartedNumber, 0);
    EXPECT_EQ(Rate::alreadyRated, 0);
    EXPECT_FALSE(AdController::ShowRewardedAds);
    EXPECT_FALSE(AdController::ShowInterstitialAds);
    EXPECT_FALSE(RoomScene::bTaskAnim);
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
    EXPECT_EQ(RoomScene::selectedRoom, 1);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(Item::bCleaning);
    EXPECT_EQ(Item::TopBorder, 0);
    EXPECT_EQ(Item::LeftBorder, 0);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_FALSE(CleaningTool::bCleaning);
    EXPECT_EQ(CleaningTool::cleaningToolNo, 0);
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_FALSE(Tutorial::Instance);
    EXPECT_EQ(Tutorial::TutorialPhase, As<decltype(Tutorial::TutorialPhase)>(0));
    EXPECT_EQ(DailyRewards::LevelReward, 0);
    EXPECT_EQ(engine::Screen::Width(), 1920);
    EXPECT_EQ(engine::Screen::Height(), 1080);
    EXPECT_TRUE(engine::Screen::SleepAllowed());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(engine::Input::MultiTouch());
    EXPECT_EQ(engine::ProjectSettings::SortingLayers(), (std::vector<std::string>{"Default"}));
}

}  // namespace
