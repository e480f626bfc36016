#include <gtest/gtest.h>

#include <stack>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/MenuManager.h"
#include "game/navigation/Rate.h"
#include "game/room/RoomScene.h"
#include "tests/game/navigation/ScreenAssets.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

Object* Find(const std::string& path) { return World::Current().Find(path); }
MenuManager& Manager() { return *Find("Canvas")->Get<MenuManager>(); }
Ref<Object> PopUp(const std::string& name) { return Find("Canvas")->FindChild("PopUps/" + name)->GetRef(); }
Group& Blocker() { return *Find("Canvas/BlockAll")->Get<Group>(); }

std::vector<std::string> Stack() {
    std::stack<std::string> copy = EscapeButtonManager::EscapeButonFunctionStack;
    std::vector<std::string> out;
    for (; !copy.empty(); copy.pop()) out.insert(out.begin(), copy.top());
    return out;
}

// A screen other than the room, where popups keep the back-key stack in step.
struct OnHome : ::testing::Test {
    ScreenAssets assets;
    GameFixture game{1920, 1080, assets.Root().string()};
    void SetUp() override {
        PreferenceStore::Current().SetInt("alreadyRated", 1);
        ASSERT_TRUE(game.Start("Home"));
        game.Frames(1);
    }
};

TEST_F(OnHome, PopUpsStartHiddenAndTheBaseEntryIsThere) {
    EXPECT_FALSE(PopUp("PopUpHelp")->ActiveSelf());
    EXPECT_FALSE(PopUp("PopUpRate")->ActiveSelf());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"ExitGame"}));
    EXPECT_EQ(MenuManager::activeMenu, "");
}

TEST_F(OnHome, EveryOpeningPushesAndEveryClosingPopsWhateverIsOnTop) {
    Manager().ShowPopUpMenu(PopUp("PopUpHelp"));
    Manager().ShowPopUpMenu(PopUp("PopUpHelp"));
    EXPECT_EQ(Stack(),
              (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*PopUpHelp", "ClosePopUpMenuEsc*PopUpHelp"}));
    Manager().ClosePopUpMenu(PopUp("PopUpMessage"));  // not even open: one entry goes all the same
    Manager().ClosePopUpMenu(PopUp("PopUpHelp"));
    Manager().ClosePopUpMenu(PopUp("PopUpHelp"));
    EXPECT_TRUE(Stack().empty());
    Manager().ClosePopUpMenu(PopUp("PopUpHelp"));  // an empty stack stays empty
    EXPECT_TRUE(Stack().empty());
    game.Seconds(0.5f);
    EXPECT_FALSE(PopUp("PopUpHelp")->ActiveSelf());
    EXPECT_FALSE(Blocker().BlocksRaycasts());  // closing the panel that was never open left no lock behind
}

TEST_F(OnHome, TheBackKeyClosesTheTopPopUpAndItsClosingTakesTheEntry) {
    Manager().ShowPopUpMenu(PopUp("PopUpHelp"));
    game.Seconds(0.5f);
    Log::StartCapture();
    engine::Input::InjectBack();
    game.Frames(1);
    EXPECT_TRUE(Log::Contains("2    ClosePopUpMenuEsc*PopUpHelp"));
    Log::StopCapture();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"ExitGame"}));
    game.Seconds(0.5f);
    EXPECT_FALSE(PopUp("PopUpHelp")->ActiveSelf());
}

TEST_F(OnHome, ClosingByNameIgnoresAPopUpThatIsNotOpen) {
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpHelp");
    Manager().ClosePopUpMenuEsc("PopUpHelp");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*PopUpHelp"}));
    EXPECT_FALSE(Blocker().BlocksRaycasts());
}

TEST_F(OnHome, TheMessagePopUpShowsOnlyWithItsText) {
    Object& popup = *PopUp("PopUpMessage");
    Text& title = *popup.FindChild("AnimationHolder/Body/HeaderHolder/TextHeader")->Get<Text>();
    Text& body = *popup.FindChild("AnimationHolder/Body/ContentHolder/TextBG/TextMessage")->Get<Text>();
    Manager().ShowPopUpMessageTitleText("Hello");
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(title.GetText(), "Hello");
    Manager().ShowPopUpMessageCustomMessageText("World");
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(title.GetText(), "Hello");
    EXPECT_EQ(body.GetText(), "World");
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
    EXPECT_EQ(Stack().back(), "ClosePopUpMenuEsc*PopUpMessage");
    Manager().ShowPopUpMessage("", "Video not available at the moment");
    EXPECT_EQ(title.GetText(), "");
    EXPECT_EQ(body.GetText(), "Video not available at the moment");
}

TEST_F(OnHome, AnOpeningAndAClosingEachHoldTheBlockerUpUntilTheirAnimationEnds) {
    Log::StartCapture();
    Manager().ShowPopUpMenu(PopUp("PopUpHelp"));
    EXPECT_TRUE(Blocker().BlocksRaycasts());
    game.Seconds(0.25f);
    EXPECT_TRUE(Blocker().BlocksRaycasts());
    game.Seconds(0.15f);
    EXPECT_FALSE(Blocker().BlocksRaycasts());
    EXPECT_TRUE(Log::Contains("Menu opened"));
    Manager().ClosePopUpMenu(PopUp("PopUpHelp"));
    EXPECT_TRUE(Blocker().BlocksRaycasts());
    EXPECT_TRUE(PopUp("PopUpHelp")->ActiveSelf());
    game.Seconds(0.4f);
    EXPECT_FALSE(Blocker().BlocksRaycasts());
    EXPECT_FALSE(PopUp("PopUpHelp")->ActiveSelf());
    EXPECT_TRUE(Log::Contains("Menu closed"));
    Log::StopCapture();
}

TEST_F(OnHome, ASceneLoadWithoutANameIsOneLine) {
    Log::StartCapture();
    Manager().LoadScene("");
    EXPECT_TRUE(Log::Contains("Can't load scene: Level name to set"));
    Log::StopCapture();
}

// The start-of-run rate check: stored counter and answer in, whether the prompt shows and what stays stored.
struct RateCase {
    const char* name;
    int appStartedNumber;
    int alreadyRated;  // -1: never stored
    bool shown;
    int storedAfter;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RateCheck : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateCheck, OnTheFirstHomeOfARun) {
    const RateCase c = GetParam();
    ScreenAssets assets;
    GameFixture game(1920, 1080, assets.Root().string());
    PreferenceStore::Current().SetInt("appStartedNumber", c.appStartedNumber);
    if (c.alreadyRated >= 0) PreferenceStore::Current().SetInt("alreadyRated", c.alreadyRated);
    ASSERT_TRUE(game.Start("Home"));
    game.Frames(1);
    EXPECT_EQ(PopUp("PopUpRate")->ActiveSelf(), c.shown);
    EXPECT_EQ(MenuManager::activeMenu, c.shown ? "PopUpRate" : "");
    EXPECT_EQ(PreferenceStore::Current().GetInt("appStartedNumber"), c.storedAfter);
    EXPECT_TRUE(MenuManager::bStartInterstitalShown);

    // Later visits of "Home" in the same run never ask, whatever the counter says.
    PreferenceStore::Current().SetInt("appStartedNumber", 50);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    game.Frames(1);
    EXPECT_FALSE(PopUp("PopUpRate")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Counters, RateCheck,
                         ::testing::Values(RateCase{"FiveLaunchesAreNotEnough", 5, -1, false, 5},
                                           RateCase{"TheSixthLaunchAsksAndStartsAgain", 6, -1, true, 0},
                                           RateCase{"AnUnansweredZeroStillCounts", 9, 0, true, 0},
                                           RateCase{"AnAnswerEndsTheAskingForGood", 9, 1, false, 9}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The room keeps its own back-key entries: its popups neither push nor pop.
struct OnRoom : ::testing::Test {
    GameFixture game;
    void SetUp() override {
        PreferenceStore::Current().SetInt("TUTORIAL", 1);
        RoomScene::selectedRoom = 1;
        ASSERT_TRUE(game.Start("Room"));
        game.Frames(1);
    }
};

TEST_F(OnRoom, OpeningAndClosingLeaveTheStackAlone) {
    Manager().ShowPopUpMenu(PopUp("PopUpPause"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"btnPauseClick"}));
    Manager().ClosePopUpMenu(PopUp("PopUpPause"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"btnPauseClick"}));
}

TEST_F(OnRoom, ActiveMenuNamesTheLastOpenedPopUp) {
    Manager().ShowPopUpMenu(PopUp("PopUpPause"));
    Manager().ShowPopUpMenu(PopUp("PopUpCrossPromotion"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpCrossPromotion");
    Manager().ClosePopUpMenu(PopUp("PopUpPause"));  // not the last one: the name stays
    EXPECT_EQ(MenuManager::activeMenu, "PopUpCrossPromotion");
    Manager().ShowPopUpMenu(PopUp("PopUpPause"));
    Manager().ClosePopUpMenu(PopUp("PopUpPause"));  // the later one closes while the first is still open
    EXPECT_EQ(MenuManager::activeMenu, "");
    game.Seconds(0.5f);
    EXPECT_TRUE(PopUp("PopUpCrossPromotion")->ActiveSelf());
    EXPECT_FALSE(PopUp("PopUpPause")->ActiveSelf());
}

// A message without a title shows the header's icon in its place, and a message with one does not.
TEST_F(OnRoom, TheMessageHeaderIconStandsInForAnEmptyTitleOnly) {
    Object& icon = *PopUp("PopUpMessage")->FindChild("AnimationHolder/Body/HeaderHolder/HeaderIcon");
    Manager().ShowPopUpMessage("Coming soon", "The next room is still being set up.");
    EXPECT_FALSE(icon.ActiveSelf());
    Manager().ShowPopUpMessage("", "Video not available at the moment");
    EXPECT_TRUE(icon.ActiveSelf());
    Manager().ShowPopUpMessageTitleText("Coming soon");
    EXPECT_FALSE(icon.ActiveSelf());
}

// The map's own title ribbon steps aside while a popup, with a ribbon of its own, stands over it.
TEST(OnTheMap, TheTitleRibbonHidesWhileAPopUpIsOpen) {
    GameFixture game;
    ASSERT_TRUE(game.Start("Map"));
    game.Frames(1);
    Object& header = *Find("Canvas")->FindChild("Header");
    EXPECT_TRUE(header.ActiveSelf());
    Manager().ShowPopUpMenu(PopUp("PopUpAreYouSure"));
    EXPECT_FALSE(header.ActiveSelf());
    Manager().ClosePopUpMenu(PopUp("PopUpAreYouSure"));
    EXPECT_TRUE(header.ActiveSelf());
}

TEST_F(OnRoom, EveryPopUpOfTheRoomIsHiddenAtStart) {
    for (const char* name : {"PopUpPause", "PopUpLevelCompleted", "PopUpLevelFailed", "PopUpWIN",
                             "PopUpWatchVideoForTime", "PopUpMessage", "PopUpCrossPromotion"})
        EXPECT_FALSE(PopUp(name)->ActiveSelf()) << name;
    EXPECT_FALSE(Blocker().BlocksRaycasts());
}

}  // namespace
