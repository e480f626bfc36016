#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <stack>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/render/Sprites.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemsData.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/navigation/HomeScene.h"
#include "game/navigation/IntroLoading.h"
#include "game/navigation/MapScene.h"
#include "game/navigation/MenuManager.h"
#include "game/navigation/SplashScene.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "game/state/GlobalVariables.h"
#include "game/state/PlayMode.h"
#include "game/state/PrefKeys.h"
#include "tests/game/navigation/PlayingScreens.h"
#include "tests/support/BorrowedAssets.h"

using namespace engine;

namespace {

std::string RoomCard(int n) { return "ButtonPlayRoom" + std::to_string(n); }

// ---- intro and loading screen ----

TEST(Intro, MakesThePersistentObjectsAndHandsOverToTheLoadingScreenOnce) {
    PlayingScreens s;
    Log::StartCapture();
    ASSERT_TRUE(s.StartAtTheIntro());
    ASSERT_NE(World::Current().FindBehaviour<SoundManager>(), nullptr);
    ASSERT_NE(World::Current().FindBehaviour<EscapeButtonManager>(), nullptr);
    ASSERT_NE(World::Current().FindBehaviour<GlobalVariables>(), nullptr);
    ASSERT_NE(World::Current().FindBehaviour<AdController>(), nullptr);
    EXPECT_EQ(World::Current().PersistentRoots().size(), 4u);
    s.Shot("intro");
    s.Seconds(1.4f);
    EXPECT_EQ(PlayingScreens::Scene(), "Intro");  // the logo plays out first
    ASSERT_TRUE(s.RunUntil("Splash", 1.7f));
    EXPECT_GE(Time::GameTime(), 1.5);
    EXPECT_LE(Time::GameTime(), 3.0);
    s.Seconds(0.2f);
    const std::vector<std::string>& lines = Log::Captured();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "scene: Intro"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "scene: Splash"), 1);
    Log::StopCapture();
    // Nothing made twice; the ad banner, once loaded, is the one root more.
    EXPECT_LE(World::Current().PersistentRoots().size(), 5u);
    EXPECT_EQ(World::Current().FindBehaviours<AdController>().size(), 1u);
}

struct Launch {
    const char* name;
    std::optional<int> stored;  // "appStartedNumber" before the launch
    int expected;
};
void PrintTo(const Launch& c, std::ostream* os) { *os << c.name; }

class LoadingScreen : public ::testing::TestWithParam<Launch> {};

TEST_P(LoadingScreen, CountsTheLaunchAndFillsTheBarInTwentyStepsBeforeHome) {
    PlayingScreens s;
    PreferenceStore::Current().SetInt("alreadyRated", 1);
    if (GetParam().stored) PreferenceStore::Current().SetInt("appStartedNumber", *GetParam().stored);
    ASSERT_TRUE(s.Start("Splash"));
    EXPECT_EQ(PreferenceStore::Current().GetInt("appStartedNumber"), GetParam().expected);
    const Image& bar = *PlayingScreens::Find("ProgressBar")->Get<Image>();
    EXPECT_NEAR(bar.FillAmount(), 0.05f, 1e-4f);
    s.Seconds(0.5f);
    EXPECT_NEAR(bar.FillAmount(), 0.55f, 0.051f);
    s.Shot("loading");
    ASSERT_TRUE(s.RunUntil("Home", 0.7f));
    EXPECT_NEAR(Time::GameTime(), 1.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Launches, LoadingScreen,
                         ::testing::Values(Launch{"First", std::nullopt, 1}, Launch{"Fifth", 4, 5},
                                           Launch{"Sixth", 5, 6},
                                           // The count stops at its top instead of wrapping.
                                           Launch{"AtTheTop", INT_MAX, INT_MAX}),
                         ::testing::PrintToStringParamName());

// ---- the rate prompt's moment ----

struct RateMoment {
    const char* name;
    int storedLaunches;
    std::optional<int> alreadyRated;
    bool shown;
};
void PrintTo(const RateMoment& c, std::ostream* os) { *os << c.name; }

class LaunchRatePrompt : public ::testing::TestWithParam<RateMoment> {};

TEST_P(LaunchRatePrompt, RunsOnTheFirstHomeOfARunFromTheLaunchCount) {
    PlayingScreens s;
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt("appStartedNumber", GetParam().storedLaunches);
    if (GetParam().alreadyRated) store.SetInt("alreadyRated", *GetParam().alreadyRated);
    ASSERT_TRUE(s.Start("Splash"));
    ASSERT_TRUE(s.RunUntil("Home", 1.5f));
    s.Frames(1);
    EXPECT_EQ(PlayingScreens::IsOpen("PopUpRate"), GetParam().shown);
    if (GetParam().shown) {
        EXPECT_EQ(store.GetInt("appStartedNumber"), 0);
        s.SettlePopUp();
        s.Shot("popup_rate");
    } else {
        EXPECT_EQ(store.GetInt("appStartedNumber"), GetParam().storedLaunches + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Launches, LaunchRatePrompt,
                         ::testing::Values(RateMoment{"FifthLaunchAsksNothing", 4, std::nullopt, false},
                                           RateMoment{"SixthLaunchAsks", 5, std::nullopt, true},
                                           RateMoment{"SixthLaunchAfterAnAnswerAsksNothing", 5, 1, false}),
                         ::testing::PrintToStringParamName());

// Both due on one title screen: the calendar comes in first and the rate prompt waits until it has
// gone, so the two never stand one over the other.
TEST(RatePromptPerRun, WaitsForTheRewardCalendar) {
    PlayingScreens s;
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt("appStartedNumber", 9);
    store.SetString("VremeQuit", "2027-06-03T20:00:00");
    store.SetInt("LevelReward", 2);
    Clock::SetNow(DateTime{2027, 6, 4, 9, 0, 0});
    ASSERT_TRUE(s.Start("Home"));
    Clock::SetNow(std::nullopt);
    Animator& calendar = *PlayingScreens::Find("DailyReward")->Get<Animator>();
    EXPECT_EQ(store.GetInt("appStartedNumber"), 0);
    s.Seconds(1.0f);
    EXPECT_EQ(calendar.CurrentStateName(), "Shown");
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpRate"));
    s.Tap("DailyReward/AnimationHolder/Body/btnClose");
    while (calendar.CurrentStateName() != "Hidden") {
        EXPECT_FALSE(PlayingScreens::IsOpen("PopUpRate"));
        s.Frames(1);
    }
    s.Frames(2);
    EXPECT_TRUE(PlayingScreens::IsOpen("PopUpRate"));
    s.SettlePopUp();
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "ClosePopUpMenuEsc*PopUpRate");
    s.Back();
    s.SettlePopUp();
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpRate"));
}

TEST(RatePromptPerRun, ComesOnceWhateverTheCounterSays) {
    PlayingScreens s;
    PreferenceStore::Current().SetInt("appStartedNumber", 9);
    ASSERT_TRUE(s.Start("Home"));
    EXPECT_TRUE(PlayingScreens::IsOpen("PopUpRate"));
    PreferenceStore::Current().SetInt("appStartedNumber", 9);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    s.Frames(1);
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpRate"));
}

// ---- the title screen ----

struct OnTitleScreen : ::testing::Test {
    PlayingScreens s;
    void SetUp() override {
        PreferenceStore::Current().SetInt("alreadyRated", 1);
        ASSERT_TRUE(s.Start("Home"));
        s.Seconds(0.3f);
    }
};

TEST_F(OnTitleScreen, PlayLeadsToTheMapAfterAThirdOfASecond) {
    s.Shot("home");
    s.Tap("Canvas/btnPlay");
    s.Tap("Canvas/btnHelp");  // on its way, the title takes no other touch
    s.Seconds(0.2f);
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpHelp"));
    EXPECT_EQ(PlayingScreens::Scene(), "Home");
    EXPECT_TRUE(s.RunUntil("Map", 0.2f));
}

TEST_F(OnTitleScreen, TheSoundButtonClicksOnlyWhenItSwitchesSoundOn) {
    SoundManager& sound = *SoundManager::Instance();
    const std::string icon = "Canvas/btnSound/BtnSoundIcon";
    s.Tap("Canvas/btnSound");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_FALSE(sound.buttonClick->IsPlaying());
    EXPECT_EQ(PlayingScreens::Find(icon)->Get<Image>()->GetSprite(), Sprites::Load("UI/Icons/SoundOff"));
    s.Seconds(0.5f);
    s.Tap("Canvas/btnSound");
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_TRUE(sound.buttonClick->IsPlaying());
    EXPECT_EQ(PlayingScreens::Find(icon)->Get<Image>()->GetSprite(), Sprites::Load("UI/Icons/SoundOn"));
}

// The title's button and the settings' "Sounds" are one switch: each shows what the other did, and
// what they show is what is heard.
TEST_F(OnTitleScreen, TheTitleButtonAndTheSettingsShareOneSoundSwitch) {
    SoundManager& sound = *SoundManager::Instance();
    const Image& icon = *PlayingScreens::Find("Canvas/btnSound/BtnSoundIcon")->Get<Image>();
    const std::string body = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
    auto offMarkShown = [&] {
        return PlayingScreens::Find(body + "ContentHolder/Sounds/btnSounds/SoundOnOff")->Get<Image>()->Enabled();
    };
    auto heard = [&](bool on) {
        EXPECT_EQ(SoundManager::soundOn, on ? 1 : 0);
        EXPECT_EQ(icon.GetSprite(), Sprites::Load(on ? "UI/Icons/SoundOn" : "UI/Icons/SoundOff"));
        if (!on) return;
        for (const auto& child : sound.object().Children()) EXPECT_FALSE(child->Get<AudioSource>()->Mute());
        sound.Play_ButtonClick();
        EXPECT_TRUE(sound.buttonClick->IsPlaying());
    };
    auto openSettings = [&] {
        s.Tap("Canvas/btnSettings");
        s.SettlePopUp();
    };
    auto closeSettings = [&] {
        s.Tap(body + "btnClose");
        s.SettlePopUp();
    };

    s.Tap("Canvas/btnSound");
    heard(false);
    openSettings();
    EXPECT_TRUE(offMarkShown());
    s.Tap(body + "ContentHolder/Sounds/btnSounds");
    EXPECT_FALSE(offMarkShown());
    heard(true);
    EXPECT_TRUE(sound.gameplayMusic->IsPlaying());
    s.Seconds(0.3f);
    s.Tap(body + "ContentHolder/Sounds/btnSounds");
    EXPECT_TRUE(offMarkShown());
    heard(false);
    closeSettings();
    s.Tap("Canvas/btnSound");  // one tap brings it back
    heard(true);
    openSettings();
    EXPECT_FALSE(offMarkShown());
    closeSettings();
    s.Tap("Canvas/btnSound");
    openSettings();
    EXPECT_TRUE(offMarkShown());
    EXPECT_EQ(PreferenceStore::Current().GetInt("SoundOn", -1), 0);
}

// The settings' "Timer" switch turns relaxed play on and off for good: stored at once, and its mark
// (the crossed clock) shows the switch each time the panel opens.
TEST_F(OnTitleScreen, TheTimerSwitchStoresRelaxedPlayAndShowsIt) {
    const std::string body = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
    const std::string relaxed = body + "ContentHolder/Relaxed/btnRelaxed";
    auto markShown = [&] { return PlayingScreens::Find(relaxed + "/RelaxedOnOff")->Get<Image>()->Enabled(); };
    auto openSettings = [&] {
        s.Tap("Canvas/btnSettings");
        s.SettlePopUp();
    };
    openSettings();
    EXPECT_FALSE(markShown());
    s.Tap(relaxed);
    EXPECT_TRUE(markShown());
    EXPECT_TRUE(PlayMode::On(PlayChoice::Relaxed));
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt(PrefKeys::RelaxedMode, 0), 1);
    s.Shot("popup_settings_relaxed");
    s.Tap(body + "btnClose");
    s.SettlePopUp();
    openSettings();
    EXPECT_TRUE(markShown());
    s.Seconds(0.3f);
    s.Tap(relaxed);
    EXPECT_FALSE(markShown());
    EXPECT_FALSE(PlayMode::On(PlayChoice::Relaxed));
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt(PrefKeys::RelaxedMode, 1), 0);
}

// The settings' language button names the language in its own words; a tap moves on to the next one,
// stores it, and the texts on the screen, the coin count's thousands included, change at once.
TEST_F(OnTitleScreen, TheLanguageButtonCyclesStoresAndShowsTheLanguageAtOnce) {
    PreferenceStore::Current().SetInt("MoneyCount", 1500);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    s.Frames(1);
    const std::string body = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
    const std::string button = body + "Language/btnLanguage";
    auto shown = [&](const std::string& path) { return PlayingScreens::Find(path)->Get<Text>()->GetText(); };
    s.Tap("Canvas/btnSettings");
    s.SettlePopUp();
    EXPECT_EQ(shown(button + "/Label"), "English");
    EXPECT_EQ(shown(body + "HeaderHolder/TextHeader"), "Settings");
    s.Tap(button);
    EXPECT_EQ(shown(button + "/Label"), "Español");
    EXPECT_EQ(shown(body + "HeaderHolder/TextHeader"), "Ajustes");
    EXPECT_EQ(shown("Canvas/Coins/txtCoins"), "1.500");
    EXPECT_EQ(PreferenceStore::Current().GetString(PrefKeys::kLanguage), "es");
    for (const char* next : {"Deutsch", "Français", "Português", "English"}) {
        s.Seconds(0.3f);
        s.Tap(button);
        EXPECT_EQ(shown(button + "/Label"), next);
    }
    EXPECT_EQ(PreferenceStore::Current().GetString(PrefKeys::kLanguage), "en");
}

TEST_F(OnTitleScreen, HelpSettingsAndMoreGamesOpenAndCloseByTouch) {
    for (const auto& [button, popup] : std::vector<std::pair<std::string, std::string>>{
             {"btnHelp", "PopUpHelp"}, {"btnSettings", "PopUpSettings"}, {"btnMoreGames", "PopUpCrossPromotion"}}) {
        s.Tap("Canvas/" + button);
        s.SettlePopUp();
        EXPECT_TRUE(PlayingScreens::IsOpen(popup)) << popup;
        EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "ClosePopUpMenuEsc*" + popup);
        s.Shot(popup == "PopUpHelp" ? "popup_help" : popup == "PopUpSettings" ? "popup_settings" : "popup_more_games");
        s.Tap("Canvas/PopUps/" + popup + "/AnimationHolder/Body/btnClose");
        s.SettlePopUp();
        EXPECT_FALSE(PlayingScreens::IsOpen(popup)) << popup;
        EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
        EXPECT_FALSE(PlayingScreens::Blocker().BlocksRaycasts());
    }
}

TEST_F(OnTitleScreen, TheCoinDisplayShowsTheStoredCoins) {
    PreferenceStore::Current().SetInt("MoneyCount", 150);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    s.Frames(1);
    EXPECT_EQ(PlayingScreens::Find("Canvas/Coins/txtCoins")->Get<Text>()->GetText(), "150");
}

TEST(CoinText, SetsTheThousandsApart) {
    for (const auto& [coins, shown] : std::vector<std::pair<int, std::string>>{
             {0, "0"}, {999, "999"}, {1000, "1,000"}, {9999999, "9,999,999"}, {INT_MAX, "2,147,483,647"}, {-5, "0"}})
        EXPECT_EQ(HomeScene::CoinText(coins), shown) << coins;
}

// A count no video can give is damage: the box shows none, and the log says so.
TEST_F(OnTitleScreen, TheCoinDisplayShowsNoneForADamagedCount) {
    PreferenceStore::Current().SetInt("MoneyCount", -50);
    Log::StartCapture();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    s.Frames(1);
    EXPECT_TRUE(Log::Contains("\"MoneyCount\" holds -50")) << Log::Captured().size();
    Log::StopCapture();
    EXPECT_EQ(PlayingScreens::Find("Canvas/Coins/txtCoins")->Get<Text>()->GetText(), "0");
}

// Nothing touchable may sit where the banner goes: the bottom 110 design px, at any screen shape.
TEST(Screens, LeaveTheBannerStripFree) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1920, 1080}, {1440, 1080}, {2376, 1080}}) {
        PlayingScreens s(GameFixture::BuiltAssets(), w, h);
        PreferenceStore::Current().SetInt("alreadyRated", 1);
        for (const char* scene : {"Home", "Map"}) {
            ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
            if (World::Current().PersistentRoots().empty()) IntroLoading::CreateStartupObjects();
            s.Frames(2);
            // Design px to screen px as the canvas fits the design frame into the screen.
            const float strip = 110.0f * std::min(static_cast<float>(w) / 1920.0f, static_cast<float>(h) / 1080.0f);
            World::Current().VisitActive([&](Object& o) {
                const RectTransform* rect = o.Get<RectTransform>();
                if (!o.Get<Button>() || !rect) return true;
                float lowest = 0;  // screen y grows downwards
                for (const Vec2 corner : rect->WorldCorners())
                    lowest = std::max(lowest, Camera::Main()->WorldToScreen(Vec3{corner.x, corner.y, 0}).y);
                EXPECT_LT(lowest, static_cast<float>(h) - strip) << scene << " " << w << "x" << h << " " << o.Name();
                return true;
            });
        }
    }
}

// ---- the room choice ----

// Rooms 2 to 8 with content (copies of room 1), so every lock can be seen.
struct OnMap : ::testing::Test {
    LastRoomAssets assets{{2, 3, 4, 5, 6, 7, 8}};
    PlayingScreens s{assets.Root().string()};
    void Enter(int lastLevel) {
        GameData::LastLevel = lastLevel;
        ASSERT_TRUE(s.Start("Map"));
    }
};

struct Locks {
    const char* name;
    int lastLevel;
    int open;  // rooms 1 to open are playable
};
void PrintTo(const Locks& c, std::ostream* os) { *os << c.name; }

class MapLocks : public OnMap, public ::testing::WithParamInterface<Locks> {};

TEST_P(MapLocks, OpenTheRoomsUpToTheLastUnlockedOne) {
    Enter(GetParam().lastLevel);
    for (int n = 1; n <= 8; ++n) {
        const bool open = n <= GetParam().open;
        EXPECT_EQ(PlayingScreens::ButtonAt(RoomCard(n)).Interactable(), open) << n;
        EXPECT_EQ(PlayingScreens::Find(RoomCard(n))->FindChild("Lock")->ActiveSelf(), !open) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(LastLevels, MapLocks,
                         ::testing::Values(Locks{"One", 1, 1}, Locks{"Five", 5, 5}, Locks{"Eight", 8, 8},
                                           Locks{"AboveEight", 12, 8}),
                         ::testing::PrintToStringParamName());

TEST_F(OnMap, ChoosingARoomSetsBothStaticsBeforeTheLoad) {
    Enter(8);
    s.Seconds(2);
    MapScene& map = *PlayingScreens::Find("Main Camera")->Get<MapScene>();
    map.btnPlayClick(3);
    EXPECT_EQ(GameData::CurrentLevel, 3);
    EXPECT_EQ(RoomScene::selectedRoom, 3);
    EXPECT_TRUE(PlayingScreens::Blocker().BlocksRaycasts());
    s.Seconds(0.25f);
    EXPECT_EQ(PlayingScreens::Scene(), "Map");
    EXPECT_TRUE(s.RunUntil("Room", 0.1f));
}

TEST_F(OnMap, ALockedRoomCannotBeEnteredByTouch) {
    Enter(1);
    s.Seconds(2);
    for (int i = 0; i < 4; ++i) {
        s.Tap("Canvas/btnForward");
        s.Seconds(0.6f);
    }
    s.Shot("map_room5_locked");
    s.Tap(RoomCard(5));
    s.Seconds(0.5f);
    EXPECT_EQ(PlayingScreens::Scene(), "Map");
    EXPECT_FALSE(PlayingScreens::ButtonAt(RoomCard(5)).Interactable());
}

TEST_F(OnMap, LeavingRelocksTheRoomsForTheNextVisit) {
    Enter(5);
    s.Seconds(1);
    s.Tap("Canvas/btnBack");
    s.SettlePopUp();
    ASSERT_TRUE(PlayingScreens::IsOpen("PopUpAreYouSure"));
    s.Shot("popup_are_you_sure");
    s.Tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ContentHolder/btnYes");
    EXPECT_EQ(GameData::LastLevel, 1);
    ASSERT_TRUE(s.RunUntil("Home", 1.0f));
    s.Seconds(0.5f);
    s.Tap("Canvas/btnPlay");
    ASSERT_TRUE(s.RunUntil("Map", 0.5f));
    s.Frames(1);
    EXPECT_TRUE(PlayingScreens::ButtonAt(RoomCard(1)).Interactable());
    for (int n = 2; n <= 8; ++n) EXPECT_FALSE(PlayingScreens::ButtonAt(RoomCard(n)).Interactable()) << n;
}

// Once the player has said yes, the screen takes no touch until Home is there: the popup's closing
// animation ends well before the load.
TEST_F(OnMap, OnTheWayHomeNoTapGetsThrough) {
    Enter(5);
    s.Seconds(1);
    s.Tap("Canvas/btnBack");
    s.SettlePopUp();
    s.Tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ContentHolder/btnYes");
    s.Seconds(0.4f);
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpAreYouSure"));
    EXPECT_TRUE(PlayingScreens::Blocker().BlocksRaycasts());
    s.Tap(RoomCard(1));
    s.Tap("Canvas/btnMoreGames");
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpCrossPromotion"));
    EXPECT_TRUE(s.RunUntil("Home", 0.6f)) << PlayingScreens::Scene();
}

TEST(MapCards, ARoomWithoutContentIsComingSoonAndCannotBeChosen) {
    LastRoomAssets assets(std::vector<int>{});  // room 1 alone, whatever rooms the build has
    PlayingScreens s(assets.Root().string());
    GameData::LastLevel = 3;
    ASSERT_TRUE(s.Start("Map"));
    EXPECT_TRUE(PlayingScreens::Find(RoomCard(1))->FindChild("Picture")->ActiveSelf());
    EXPECT_FALSE(PlayingScreens::Find(RoomCard(1))->FindChild("ComingSoon")->ActiveSelf());
    EXPECT_TRUE(PlayingScreens::ButtonAt(RoomCard(1)).Interactable());
    for (int n = 2; n <= 8; ++n) {
        EXPECT_TRUE(PlayingScreens::Find(RoomCard(n))->FindChild("ComingSoon")->ActiveSelf()) << n;
        EXPECT_FALSE(PlayingScreens::Find(RoomCard(n))->FindChild("Lock")->ActiveSelf()) << n;
        EXPECT_FALSE(PlayingScreens::ButtonAt(RoomCard(n)).Interactable()) << n;
    }
}

size_t LinesWith(const std::vector<std::string>& lines, const std::string& fragment) {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

TEST(MapCards, ARoomWhoseContentIsRefusedIsComingSoonAndItsFaultsAreHeardOnce) {
    BorrowedAssets assets("refused");
    assets.LinkAllBut("");
    assets.WriteTable(1, "Candle,move,A24,E8,nan,35,0,0.01,1,,,,,,\n");
    PlayingScreens s(assets.Root().string());
    GameData::LastLevel = 2;
    engine::Log::StartCapture();
    ASSERT_TRUE(s.Start("Map"));
    s.Seconds(1);
    const std::vector<std::string> lines = engine::Log::StopCapture();
    engine::Object* card = PlayingScreens::Find(RoomCard(1));
    EXPECT_TRUE(card->FindChild("ComingSoon")->ActiveSelf());
    EXPECT_FALSE(card->FindChild("Picture")->ActiveSelf());
    EXPECT_FALSE(PlayingScreens::ButtonAt(RoomCard(1)).Interactable());
    EXPECT_TRUE(PlayingScreens::ButtonAt(RoomCard(2)).Interactable());
    EXPECT_EQ(LinesWith(lines, "rooms/Room1.csv: row 1: field 'SCALE_X': not a number: 'nan'"), 1u);
    EXPECT_EQ(LinesWith(lines, "room 1 cannot be played: its content has the faults above"), 1u);
    EXPECT_TRUE(ItemsData::AnyRefused());
}

TEST(MapCards, EveryRoomWithContentShowsItsPictureLockedOrOpen) {
    PlayingScreens s;
    GameData::LastLevel = 3;
    ASSERT_TRUE(s.Start("Map"));
    for (int n = 1; n <= 8; ++n) {
        if (!ItemsData::HasContent(n)) continue;
        EXPECT_TRUE(PlayingScreens::Find(RoomCard(n))->FindChild("Picture")->ActiveSelf()) << n;
        EXPECT_EQ(PlayingScreens::Find(RoomCard(n))->FindChild("Lock")->ActiveSelf(), n > 3) << n;
        EXPECT_EQ(PlayingScreens::ButtonAt(RoomCard(n)).Interactable(), n <= 3) << n;
    }
    s.Seconds(2);
    s.Shot("map_room1");
}

// Each card says its room's name and under it the player's best time there, what opens it, or that
// it waits to be tidied; the dots under the carousel follow the card in the middle.
TEST(MapCards, NameTheRoomAndTellItsBestTimeOrWhatOpensIt) {
    PlayingScreens s;
    PreferenceStore::Current().SetInt("BestTime1", 83);
    GameData::LastLevel = 2;  // every room of the build has its content
    ASSERT_TRUE(s.Start("Map"));
    const auto text = [](int n, const char* part) {
        return PlayingScreens::Find(RoomCard(n))->FindChild(part)->Get<engine::Text>()->GetText();
    };
    const char* names[] = {"Bedroom", "Bathroom", "Kitchen", "Living room",
                           "Study",   "Nursery",  "Hall",    "Dressing room"};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(text(n, "Caption"), names[n - 1]) << n;
    EXPECT_EQ(text(1, "Detail"), "Best time 1:23");
    EXPECT_EQ(text(2, "Detail"), "Not tidied yet");
    EXPECT_EQ(text(5, "Detail"), "Tidy the living room first");
    const auto dotOn = [](int n) {
        return PlayingScreens::Find("Canvas/PageDots/Dot" + std::to_string(n))
                   ->Get<engine::Image>()
                   ->GetSprite()
                   ->Name() == "UI/Map/DotOn";
    };
    s.Seconds(1);
    EXPECT_TRUE(dotOn(1));
    EXPECT_FALSE(dotOn(2));
    s.Tap("Canvas/btnForward");
    s.Seconds(0.8f);
    EXPECT_FALSE(dotOn(1));
    EXPECT_TRUE(dotOn(2));
}

// ---- the back key on every screen ----

struct BackKey {
    const char* name;
    const char* scene;
    std::function<void(PlayingScreens&)> before;
    std::function<void(PlayingScreens&)> check;
};
void PrintTo(const BackKey& c, std::ostream* os) { *os << c.name; }

class BackKeyOnEveryScreen : public ::testing::TestWithParam<BackKey> {};

TEST_P(BackKeyOnEveryScreen, DoesWhatTheScreenMeans) {
    PlayingScreens s;
    PreferenceStore::Current().SetInt("alreadyRated", 1);
    PreferenceStore::Current().SetInt("TUTORIAL", 1);
    const std::string scene = GetParam().scene;
    ASSERT_TRUE(scene == "Intro" ? s.StartAtTheIntro() : s.Start(scene));
    s.Seconds(scene == "Room" ? 2.2f : 0.4f);
    if (GetParam().before) GetParam().before(s);
    s.Back();
    s.SettlePopUp();
    GetParam().check(s);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyOnEveryScreen,
    ::testing::Values(BackKey{"IntroDoesNothing", "Intro", nullptr,
                              [](PlayingScreens&) {
                                  EXPECT_EQ(PlayingScreens::Scene(), "Intro");
                                  EXPECT_FALSE(AdController::ShowInterstitialAds);
                              }},
                      BackKey{"SplashDoesNothing", "Splash", nullptr,
                              [](PlayingScreens&) {
                                  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
                                  EXPECT_FALSE(AdController::ShowInterstitialAds);
                              }},
                      BackKey{"HomeAsksForAnInterstitial", "Home",
                              [](PlayingScreens& s) {
                                  // The request itself, as the screen raises it: no controller serves it.
                                  if (AdController* ads = World::Current().FindBehaviour<AdController>())
                                      Destroy(&ads->object());
                                  s.Frames(1);
                              },
                              [](PlayingScreens&) {
                                  EXPECT_TRUE(AdController::ShowInterstitialAds);
                                  EXPECT_EQ(PlayingScreens::Scene(), "Home");
                                  EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
                              }},
                      BackKey{"HomeClosesTheOpenPopUp", "Home",
                              [](PlayingScreens& s) {
                                  s.Tap("Canvas/btnHelp");
                                  s.SettlePopUp();
                              },
                              [](PlayingScreens&) {
                                  EXPECT_FALSE(PlayingScreens::IsOpen("PopUpHelp"));
                                  EXPECT_FALSE(AdController::ShowInterstitialAds);
                                  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
                              }},
                      BackKey{"MapAsksBeforeLeaving", "Map", nullptr,
                              [](PlayingScreens&) {
                                  EXPECT_TRUE(PlayingScreens::IsOpen("PopUpAreYouSure"));
                                  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(),
                                            "ClosePopUpMenuEsc*PopUpAreYouSure");
                              }},
                      BackKey{"MapAsksAgainOnceTheLeavePopUpIsClosed", "Map",
                              [](PlayingScreens& s) {
                                  for (int press = 0; press < 2; ++press) {  // opens, then closes it
                                      s.Back();
                                      s.Seconds(2.1f);
                                  }
                                  EXPECT_FALSE(PlayingScreens::IsOpen("PopUpAreYouSure"));
                              },
                              [](PlayingScreens&) { EXPECT_TRUE(PlayingScreens::IsOpen("PopUpAreYouSure")); }},
                      BackKey{"MapAsksAgainOnceTheLeavePopUpIsTurnedDown", "Map",
                              [](PlayingScreens& s) {
                                  s.Back();
                                  s.SettlePopUp();
                                  s.Tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ContentHolder/btnNo");
                                  s.Seconds(2.1f);
                              },
                              [](PlayingScreens&) { EXPECT_TRUE(PlayingScreens::IsOpen("PopUpAreYouSure")); }},
                      BackKey{"MapClosesTheOpenPopUp", "Map",
                              [](PlayingScreens& s) {
                                  s.Tap("Canvas/btnMoreGames");
                                  s.SettlePopUp();
                              },
                              [](PlayingScreens&) {
                                  EXPECT_FALSE(PlayingScreens::IsOpen("PopUpCrossPromotion"));
                                  EXPECT_FALSE(PlayingScreens::IsOpen("PopUpAreYouSure"));
                              }},
                      BackKey{"RoomPauses", "Room", nullptr,
                              [](PlayingScreens&) {
                                  EXPECT_TRUE(PlayingScreens::IsOpen("PopUpPause"));
                                  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnPauseClick");
                              }}),
    ::testing::PrintToStringParamName());

// The back key acts on what the player sees: the calendar in front of the title, and nothing while
// a popup is still on its way out.
struct BackOnTheTitle : ::testing::Test {
    PlayingScreens s;
    void TearDown() override { Clock::SetNow(std::nullopt); }
    void Start(bool calendarDue) {
        PreferenceStore::Current().SetInt("alreadyRated", 1);
        if (calendarDue) {
            PreferenceStore::Current().SetString("VremeQuit", "2027-06-03T20:00:00");
            PreferenceStore::Current().SetInt("LevelReward", 2);
        }
        Clock::SetNow(DateTime{2027, 6, 4, 9, 0, 0});
        ASSERT_TRUE(s.Start("Home"));
        // The request itself, as the screen raises it: no controller serves it.
        if (AdController* ads = World::Current().FindBehaviour<AdController>()) Destroy(&ads->object());
        s.Seconds(1.0f);
    }
    static std::string CalendarState() {
        return PlayingScreens::Find("DailyReward")->Get<Animator>()->CurrentStateName();
    }
};

TEST_F(BackOnTheTitle, SendsTheCalendarAwayBeforeAskingForAnAd) {
    Start(true);
    ASSERT_EQ(CalendarState(), "Shown");
    s.Back();
    EXPECT_EQ(CalendarState(), "DailyRewardDeparting");
    EXPECT_FALSE(AdController::ShowInterstitialAds);
    s.Seconds(2.1f);
    EXPECT_EQ(CalendarState(), "Hidden");
    s.Back();
    EXPECT_TRUE(AdController::ShowInterstitialAds);
}

TEST_F(BackOnTheTitle, TheCalendarClosedByTouchLeavesTheBaseEntry) {
    Start(true);
    s.Tap("DailyReward/AnimationHolder/Body/btnClose");
    s.Back();  // while it slides out
    EXPECT_FALSE(AdController::ShowInterstitialAds);
    s.Seconds(2.1f);
    EXPECT_EQ(CalendarState(), "Hidden");
    ASSERT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "ExitGame");
}

TEST_F(BackOnTheTitle, WaitsForAClosingPopUp) {
    Start(false);
    s.Tap("Canvas/btnHelp");
    s.SettlePopUp();
    s.Tap("Canvas/PopUps/PopUpHelp/AnimationHolder/Body/btnClose");
    s.Back();
    EXPECT_FALSE(AdController::ShowInterstitialAds);
    s.SettlePopUp();
    EXPECT_FALSE(PlayingScreens::IsOpen("PopUpHelp"));
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 1u);
    s.Back();
    EXPECT_TRUE(AdController::ShowInterstitialAds);
}

}  // namespace
