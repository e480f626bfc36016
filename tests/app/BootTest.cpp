/*
 * Changes the game's statics the way a played run would, calls ResetForNewRun once, and checks
 * that they hold their load values again. PlayedRun does the bookkeeping: it changes a static,
 * asks GameStatics for the value recorded for it, and stores a check to run later. The order
 * matters: changes first, then the reset, then the stored checks, which read the statics at that
 * moment. Engine settings for screen, time, input and sorting layers are reached through
 * functions, so the test changes and compares them by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/Boot.h"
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
#include "game/state/GameStatics.h"
#include "game/state/GlobalVariables.h"

namespace {

// What a played run leaves in the game's statics: each one changed, and after the new run checked
// against the value its class recorded when the program loaded (never a value written here again).
class PlayedRun {
public:
    // The lambda holds changed by reference, which is enough because Change calls it before
    // returning and does not store it.
    template <class T, class V>
    void Set(const char* name, T& value, const V& changed) {
        Change(name, value, [&changed](T& v) { v = changed; });
    }
    // Takes an edit instead of a new value, for containers that are changed in place.
    template <class T, class F>
    void Change(const char* name, T& value, F change) {
        change(value);
        // By now the static is changed, so load must point to a copy kept apart from it. Were it
        // the static itself, the comparison below would find the two equal and fail.
        const T* load = GameStatics().LoadValueOf(value);
        // The failure is not fatal: this static gets no stored check, and the test goes on to the
        // next one.
        if (!load) {
            ADD_FAILURE() << name << " is in no class's load values: a new run keeps what the last one left";
            return;
        }
        // Were LastLevel loaded as 6, setting it to 6 would let the final check pass even if the
        // reset never touched it.
        EXPECT_FALSE(value == *load) << name << ": the change shows nothing unless it differs from the load value";
        // Keeps a reference to the static and the plain pointers name and load, so these must
        // still be valid after the reset. String literals and statics are.
        checks_.push_back(
            [name, &value, load] { EXPECT_TRUE(value == *load) << name << " kept what the last run left"; });
    }
    void ExpectEachBackAtItsLoadValue() const {
        for (const auto& check : checks_) check();
    }

private:
    std::vector<std::function<void()>> checks_;
};

// Every static a run can change, changed as a played run would leave it; a new run puts each back
// to the value the program loaded with.
TEST(NewRun, BringsBackTheClassLoadValueOfEveryStatic) {
    // Held to the end of the test, so the object put into Tutorial::Instance still exists when
    // that static is compared.
    const auto tutorial = std::make_shared<Tutorial>();
    PlayedRun run;
    run.Set("GameData::CurrentLevel", GameData::CurrentLevel, 5);
    run.Set("GameData::LastLevel", GameData::LastLevel, 6);
    run.Set("GameData::TimeLeft", GameData::TimeLeft, 12);
    run.Set("GameData::bOutOfTime", GameData::bOutOfTime, true);
    run.Set("GameData::VideoBonusTime", GameData::VideoBonusTime, 1);
    run.Set("GameData::CompletedTasks", GameData::CompletedTasks, 20);
    run.Set("GameData::TotalTasks", GameData::TotalTasks, 30);
    run.Set("GameData::HintsLeft", GameData::HintsLeft, 0);
    run.Set("GameData::VideoHints", GameData::VideoHints, 0);
    run.Set("GameData::bWatchVideoReady", GameData::bWatchVideoReady, true);
    run.Set("GameData::AnimationInactiveTime", GameData::AnimationInactiveTime, 9.0f);
    run.Set("GameData::TestTutorial", GameData::TestTutorial, true);
    run.Set("GameData::TutorialShown", GameData::TutorialShown, 1);
    run.Set("GlobalVariables::applicationID", GlobalVariables::applicationID, std::string("app"));
    run.Set("GlobalVariables::firstTimeMainScene", GlobalVariables::firstTimeMainScene, true);
    run.Change("ItemsData::Rooms", ItemsData::Rooms, [](auto& rooms) { rooms[2].push_back({"Candle", {}}); });
    // Points into Rooms, so resetting Rooms alone is not enough: this pointer would still lead to
    // an entry of the list.
    run.Set("ItemsData::ActiveRoom", ItemsData::ActiveRoom, &ItemsData::Rooms[2]);
    run.Set("ItemsData::LoadError", ItemsData::LoadError, std::string("broken"));
    run.Change("ItemsData::Checked", ItemsData::Checked, [](auto& checked) { checked[2] = -1; });
    run.Set("SoundManager::musicOn", SoundManager::musicOn, 0);
    run.Set("SoundManager::soundOn", SoundManager::soundOn, 0);
    run.Set("MenuManager::activeMenu", MenuManager::activeMenu, std::string("PopUpPause"));
    run.Set("MenuManager::bStartInterstitalShown", MenuManager::bStartInterstitalShown, true);
    run.Change("EscapeButtonManager::EscapeButonFunctionStack", EscapeButtonManager::EscapeButonFunctionStack,
               [](auto& stack) { stack.push("ClosePopUpMenu"); });
    run.Set("Rate::appStartedNumber", Rate::appStartedNumber, 4);
    run.Set("Rate::alreadyRated", Rate::alreadyRated, 1);
    run.Set("AdController::ShowRewardedAds", AdController::ShowRewardedAds, true);
    run.Set("AdController::ShowInterstitialAds", AdController::ShowInterstitialAds, true);
    run.Set("RoomScene::bTaskAnim", RoomScene::bTaskAnim, true);
    // The one flag here set to false. Since a change must differ from the load value, this flag
    // has to load as true.
    run.Set("RoomScene::bPause", RoomScene::bPause, false);
    run.Set("RoomScene::bMoreOptionsMenu", RoomScene::bMoreOptionsMenu, true);
    run.Set("RoomScene::selectedRoom", RoomScene::selectedRoom, 7);
    run.Set("RoomScene::ToolActionsLeft", RoomScene::ToolActionsLeft, std::array<int, 3>{1, 2, 3});
    run.Set("Item::bCleaning", Item::bCleaning, true);
    run.Set("Item::TopBorder", Item::TopBorder, 4.0f);
    run.Set("Item::LeftBorder", Item::LeftBorder, -4.0f);
    run.Set("CleaningTool::activeToolNo", CleaningTool::activeToolNo, 2);
    run.Set("CleaningTool::bCleaning", CleaningTool::bCleaning, true);
    run.Set("CleaningTool::cleaningToolNo", CleaningTool::cleaningToolNo, 3);
    run.Set("Tutorial::bTutorial", Tutorial::bTutorial, true);
    run.Set("Tutorial::Instance", Tutorial::Instance, engine::Ref<Tutorial>(tutorial));
    run.Set("Tutorial::TutorialPhase", Tutorial::TutorialPhase, 3);
    run.Set("DailyRewards::LevelReward", DailyRewards::LevelReward, 5);
    // From here on no load value is looked up: the values expected after the reset are written out
    // below.
    engine::Screen::SetSize(640, 480);
    engine::Screen::SetSleepAllowed(false);
    engine::Time::SetTimeScale(0);
    engine::Input::SetMultiTouch(false);
    // Stops the test if the settings do not load; otherwise the sorting layers might never have
    // changed and the last check would show nothing.
    ASSERT_TRUE(engine::ProjectSettings::Load(nlohmann::json{{"sortingLayers", {"Default", "UI"}}}, "test"));

    ResetForNewRun();

    run.ExpectEachBackAtItsLoadValue();
    EXPECT_EQ(engine::Screen::Width(), 1920);
    EXPECT_EQ(engine::Screen::Height(), 1080);
    EXPECT_TRUE(engine::Screen::SleepAllowed());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(engine::Input::MultiTouch());
    // The "UI" layer loaded above must be gone, not merely joined by the default one.
    EXPECT_EQ(engine::ProjectSettings::SortingLayers(), (std::vector<std::string>{"Default"}));
}

}  // namespace
