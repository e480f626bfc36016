/*
 * Plays room 1 in the headless game and checks when ads are asked for and shown, what they pay and
 * what the room does around them. AdsRoom starts the game with a chosen network outcome; a test
 * then sets AdController's static request flags, calls a handler directly or acts through the
 * room's hints, timer and popups. Loads, cards and their events are answered in later frames, so a
 * test steps frames between a request and its check. Outcomes are read from the static game state,
 * the preference store, the open popups and the captured log, which holds only what is written
 * after StartCapture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/adsdk/Ad.h"
#include "engine/adsdk/LocalAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/Mixer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdController.h"
#include "game/state/GameData.h"
#include "tests/game/room/PlayingRoom.h"

using engine::AdNetwork;
using engine::LocalAdNetwork;
using engine::Log;
using engine::PreferenceStore;

namespace {

// Compared word for word with the popup's text, both when the network fails and when a video is
// closed early.
constexpr const char* kVideoNotAvailable = "Video not available at the moment";
constexpr const char* kMessageText = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

// The cast is unchecked: it holds only while the current network is a LocalAdNetwork, which is
// what AdsRoom relies on ChooseAdNetwork to install.
LocalAdNetwork& Network() { return static_cast<LocalAdNetwork&>(AdNetwork::Current()); }
// Looked up afresh on each call, so no test keeps a controller from an earlier world. The result
// is dereferenced unchecked, so call it only while an AdsRoom is alive.
AdController& Controller() { return *engine::World::Current().FindBehaviour<AdController>(); }

// Room 1 with the ad network the command line would choose. A windowed network waits for the
// close button at the end of an ad; a headless one closes the ad itself.
struct AdsRoom {
    // The network is chosen inside a callback that PlayingRoom is given, not before or after its
    // construction. The lambda copies choice and headless, so it doesn't depend on the
    // constructor's parameters staying alive.
    explicit AdsRoom(AdsChoice choice = {AdsChoice::Mode::Fill, 1}, bool headless = true, bool tutorialDone = true)
        : r(1, tutorialDone, GameFixture::BuiltAssets(), [=] { ChooseAdNetwork(choice, headless); }) {}

    // Spends the three free hints and waits until the last one is gone.
    void UseFreeHints() {
        for (int i = 0; i < 3; ++i) {
            r.Room().ShowHint();
            // 180 frames for each hint, so the next ShowHint doesn't meet one that is still
            // running.
            r.Seconds(3);
        }
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with hints still in hand.
        ASSERT_EQ(GameData::HintsLeft, 0);
    }
    // Frames until the card is up (or a second has gone).
    bool WaitForCard() {
        // The card is looked for before each step, so no frame is spent when it is already up.
        for (int i = 0; i < 60 && !Network().Showing(); ++i) r.Frames(1);
        return Network().Showing();
    }
    // Frames until the card has gone and its last events have been delivered.
    void WaitCardGone() {
        // The limit of 1800 frames, 30 seconds of game time, keeps a card that never closes from
        // hanging the run. Reaching it is not reported here, so a test sees it only through its
        // later checks. With a windowed network the close button has to be tapped first.
        for (int i = 0; i < 60 * 30 && Network().Showing(); ++i) r.Frames(1);
        r.Frames(2);
    }
    void RunOutOfTime() {
        r.Timer().bTestWatchVideo3Sec = true;  // the timer's own video is another test's
        GameData::TimeLeft = 1;
        // The last second needs about 60 frames; 130 leaves room for a second tick, and the loop
        // ends as soon as the time-out pauses the room.
        for (int i = 0; i < 130 && !RoomScene::bPause; ++i) r.Frames(1);
        // Either the video offer or the level-failed popup may follow; both need to settle before
        // a test taps them.
        r.SettlePopUp();
    }
    // Needs the offer open and settled, as RunOutOfTime leaves it when the network has a video.
    void TapWatchForTime() { r.Tap("Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder/Body/btnWatchVideo"); }
    // Neither lookup is checked for null, so this is for scenes that hold the message popup. It
    // doesn't tell whether the popup is open; tests check that separately.
    std::string Message() const { return r.Find(kMessageText)->Get<engine::Text>()->GetText(); }

    PlayingRoom r;
};

}  // namespace

// ---- the controller's own rules ----

struct TestUnitsCase {
    // Whether the test sets the controller's own IsTestAds flag, as opposed to test mode coming
    // from the network choice.
    bool settingOn;
    AdsChoice::Mode mode;
    bool expectTestUnits;
};

// Either switch alone is enough for the swap: the controller's flag with an ordinary network, or
// the network's test mode with the flag left alone. With neither, the game's own ids stay.
class TestUnitsTest : public ::testing::TestWithParam<TestUnitsCase> {};

TEST_P(TestUnitsTest, SwapTheThreeUnitIdsAndKeepTheAppId) {
    AdsRoom room({GetParam().mode, 1});
    AdController& ads = Controller();
    if (GetParam().settingOn) {
        ads.IsTestAds = true;
        // The flag is set after the room has been built, so the swap has to be asked for by hand.
        ads.UseTestUnitsWhenAsked();
    }
    const engine::AdTestUnits test = Network().TestUnits();
    // True only when all three ids match the network's test units.
    const bool swapped = ads.AndroidBannerId == test.banner && ads.AndroidInterstitialId == test.interstitial &&
                         ads.AndroidRewardedAd == test.rewardedVideo;
    EXPECT_EQ(swapped, GetParam().expectTestUnits);
    EXPECT_EQ(ads.appId, "tidyrooms-app");
    // A partial swap would also make swapped false, so the case without test units pins the
    // rewarded id to the game's own value as well.
    if (!GetParam().expectTestUnits) {
        EXPECT_EQ(ads.AndroidRewardedAd, "tidyrooms/rewarded-video");
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, TestUnitsTest,
                         ::testing::Values(TestUnitsCase{false, AdsChoice::Mode::Fill, false},
                                           TestUnitsCase{true, AdsChoice::Mode::Fill, true},
                                           TestUnitsCase{false, AdsChoice::Mode::Test, true}));

TEST(AdController, InTestModeTheNetworkFillsTheTestUnitsAndLabelsTheCard) {
    AdsRoom room({AdsChoice::Mode::Test, 1});
    room.r.Play();
    EXPECT_TRUE(GameData::bWatchVideoReady);
    // The flag is only a request; the controller serves it in a later frame, hence the wait for
    // the card.
    AdController::ShowRewardedAds = true;
    ASSERT_TRUE(room.WaitForCard());
    EXPECT_EQ(Network().CardObject()->FindChild("Label")->Get<engine::Text>()->GetText(), "Test ad");
}

TEST(AdController, AShowRequestWithNothingLoadedLogsOnceLoadsAgainAndIsNotKept) {
    AdsRoom room({AdsChoice::Mode::Fill, 0});  // loads never fill
    room.r.Play();
    EXPECT_FALSE(GameData::bWatchVideoReady);
    // Capture starts after Play, so failures of the first loads are left out and only what follows
    // the request is counted.
    Log::StartCapture();
    AdController::ShowRewardedAds = true;
    room.r.Frames(1);
    // The request is dropped in the frame that serves it even though nothing was shown. Were it
    // kept, a video loading later would pop up unasked.
    EXPECT_FALSE(AdController::ShowRewardedAds);
    room.r.Seconds(3);  // the new load is answered (no fill), and nothing is shown meanwhile
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    const std::vector<std::string> lines = Log::StopCapture();
    // One line over some 180 frames shows that the request is not tried again each frame.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Reward based video ad is not ready yet"), 1);
    EXPECT_FALSE(Network().Showing());
}

// The controller holds its video by a handle of its own: a new run's reset lets the network's hold
// go while this world's controller still runs, and the video it holds still answers.
TEST(AdController, KeepsItsVideoWhenTheNetworkLetsGoOfTheSharedOne) {
    AdsRoom room;
    room.r.Play();
    // Without a loaded video the request below would log "not ready yet" instead, and the test
    // would not reach the handle the controller holds.
    ASSERT_TRUE(GameData::bWatchVideoReady);
    AdNetwork::Reset();
    Log::StartCapture();
    AdController::ShowRewardedAds = true;
    room.r.Frames(1);
    // This message differs from the "not ready yet" one: the held video still reports itself
    // loaded, and it is the showing that is refused.
    EXPECT_TRUE(Log::Contains("Reward based video ad could not be shown"));
    Log::StopCapture();
}

TEST(AdController, BothRequestsInOneFrameAreServedVideoFirst) {
    // With every load failing, both requests end in a log line, and the order of the two lines
    // gives the order of service.
    AdsRoom room({AdsChoice::Mode::Fail, 1});
    room.r.Play();
    Log::StartCapture();
    // Set first on purpose: the order in which the flags are raised must not matter.
    AdController::ShowInterstitialAds = true;
    AdController::ShowRewardedAds = true;
    room.r.Frames(1);
    const std::vector<std::string> lines = Log::StopCapture();
    const auto video = std::find(lines.begin(), lines.end(), "Reward based video ad is not ready yet");
    const auto interstitial = std::find(lines.begin(), lines.end(), "Interstitial is not ready yet");
    // Both lines must be found before their positions are compared; a missing one would be the end
    // iterator and make the comparison meaningless.
    ASSERT_NE(video, lines.end());
    ASSERT_NE(interstitial, lines.end());
    EXPECT_LT(video, interstitial);
    EXPECT_FALSE(AdController::ShowInterstitialAds);
    EXPECT_FALSE(AdController::ShowRewardedAds);
}

TEST(AdController, AFailingNetworkLogsEachKindsFailureWithItsMessage) {
    AdsRoom room({AdsChoice::Mode::Fail, 1});
    Log::StartCapture();
    // The loads are answered during these two seconds, so capture has to be running before them.
    room.r.Seconds(2);
    const std::string message = "with message: Network error: the ad network is set to fail every load";
    EXPECT_TRUE(Log::Contains("HandleFailedToReceiveAd event received " + message));
    EXPECT_TRUE(Log::Contains("HandleInterstitialFailedToLoad event received " + message));
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoFailedToLoad event received " + message));
    Log::StopCapture();
}

TEST(AdController, APaidVideoAddsExactlyFiftyCoinsWhateverTheNetworkSays) {
    AdsRoom room;
    AdController& ads = Controller();
    PreferenceStore& store = PreferenceStore::Current();
    // The count must start out missing, so that the total below comes from these four payments
    // alone.
    ASSERT_FALSE(store.HasKey("MoneyCount"));
    Log::StartCapture();
    // The handler is called directly, with no card involved. Each call adds 50 whatever the
    // amount, even for 0: 50, 100, 150, then 200.
    for (const double amount : {10.0, 0.0, 2.5, 1e6}) ads.HandleRewardBasedVideoRewarded({"coins", amount});
    EXPECT_EQ(store.GetInt("MoneyCount"), 200);
    EXPECT_TRUE(
        Log::Contains("HandleRewardBasedVideoRewarded event received for 10 coins; the game adds 50 coins "
                      "(MoneyCount 50)"));
    // The network's amount is logged as given, with its fraction, though it has no part in the
    // sum.
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoRewarded event received for 2.5 coins"));
    EXPECT_TRUE(
        Log::Contains("HandleRewardBasedVideoRewarded event received for 1000000 coins; the game adds 50 "
                      "coins (MoneyCount 200)"));
    Log::StopCapture();
}

// Coins stop at the counter's top: a store near it never wraps to a negative count.
TEST(AdController, APaidVideoNearTheTopOfTheCountStopsThere) {
    AdsRoom room;
    PreferenceStore& store = PreferenceStore::Current();
    // 47 below INT_MAX, so adding 50 would pass the top by 3.
    store.SetInt("MoneyCount", 2147483600);
    Controller().HandleRewardBasedVideoRewarded({"coins", 10.0});
    EXPECT_EQ(store.GetInt("MoneyCount"), INT_MAX);
    // The second payment starts exactly at the top and must leave the count there.
    Controller().HandleRewardBasedVideoRewarded({"coins", 10.0});
    EXPECT_EQ(store.GetInt("MoneyCount"), INT_MAX);
}

struct BannerCase {
    BannerAdType type;
    engine::AdSize size;
    engine::Vec2 designPixels;  // on a 1920 x 1080 canvas, two design pixels a point
};

class BannerSizeTest : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerSizeTest, EachTypeAsksForItsSizeAndIsDrawnAtIt) {
    EXPECT_EQ(AdController::SizeFor(GetParam().type), GetParam().size);
    // The last argument is the design pixels for one point: 320 x 50 points become 640 x 100. The
    // full-width size takes its width from the canvas instead, 1920, and is 100 high.
    const engine::Vec2 drawn = LocalAdNetwork::BannerDesignSize(GetParam().size, {1920, 1080}, 2);
    EXPECT_FLOAT_EQ(drawn.x, GetParam().designPixels.x);
    EXPECT_FLOAT_EQ(drawn.y, GetParam().designPixels.y);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, BannerSizeTest,
    ::testing::Values(BannerCase{BannerAdType::Banner, engine::AdSize::Fixed(320, 50), {640, 100}},
                      BannerCase{BannerAdType::SmartBanner, engine::AdSize::FullWidth(), {1920, 100}},
                      BannerCase{BannerAdType::LeaderBoard, engine::AdSize::Fixed(728, 90), {1456, 180}},
                      BannerCase{BannerAdType::IABBanner, engine::AdSize::Fixed(468, 60), {936, 120}},
                      BannerCase{BannerAdType::MediumRectangle, engine::AdSize::Fixed(300, 250), {600, 500}}));

// The room's things reach the bottom edge of the screen, so the banner keeps off the room and the
// loading screen and shows on the title and the map, one banner for the whole run, at the bottom and
// clear of their buttons.
TEST(AdController, TheBannerKeepsOffTheRoomAndShowsOnTheOtherScreensClearOfTheirButtons) {
    AdsRoom room;
    room.r.Seconds(2);
    // Kept to compare with after each scene load: the same pointer means the banner was carried
    // over, not rebuilt.
    engine::Object* banner = Network().BannerObject(*Controller().bannerView);
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->ActiveSelf());
    engine::SceneManager::LoadSceneNow("Home");
    room.r.Frames(2);
    // Checked before the old pointer is used again, since it is only good if the banner outlived
    // the scene change.
    ASSERT_EQ(Network().BannerObject(*Controller().bannerView), banner);
    EXPECT_TRUE(banner->ActiveSelf());
    const engine::WorldRect strip = banner->FindChild("Strip")->Get<engine::RectTransform>()->WorldBounds();
    for (const char* button : {"Canvas/btnPlay", "Canvas/btnHelp"}) {
        engine::Object* o = room.r.Find(button);
        ASSERT_NE(o, nullptr) << button;
        const engine::WorldRect overlap = o->Get<engine::RectTransform>()->WorldBounds().Intersect(strip);
        // Both sides must be positive for a real overlap; rectangles that only share an edge pass.
        EXPECT_FALSE(overlap.width > 0 && overlap.height > 0) << button << " is under the banner";
    }
    room.r.Shot("ads_banner_home");
    engine::SceneManager::LoadSceneNow("Room");
    room.r.Frames(2);
    EXPECT_EQ(Network().BannerObject(*Controller().bannerView), banner);
    EXPECT_FALSE(banner->ActiveSelf());
    // Nor does it stand over the loading screen, which has nothing to browse.
    engine::SceneManager::LoadSceneNow("Map");
    room.r.Frames(2);
    EXPECT_TRUE(banner->ActiveSelf());
    engine::SceneManager::LoadSceneNow("Splash");
    room.r.Frames(2);
    EXPECT_FALSE(banner->ActiveSelf());
}

// ---- the room's video offers, end to end ----

TEST(AdsInTheRoom, AHintVideoPausesTheRoomThenPaysAndShowsTheLongHint) {
    AdsRoom room;
    room.r.Play();
    // A hint leads to a video only when no free ones are left.
    room.UseFreeHints();
    // Read before the video is asked for, to prove below that the countdown lost nothing while the
    // card was up.
    const int timeLeft = GameData::TimeLeft;
    room.r.Room().ShowHint();
    ASSERT_TRUE(room.WaitForCard());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(engine::Mixer::Ducked());
    room.r.Shot("ads_rewarded_video");
    // Up to its countdown the back key neither closes the video nor reaches the room.
    room.r.Seconds(2);
    room.r.Back();
    EXPECT_TRUE(Network().Showing());
    EXPECT_FALSE(room.r.IsOpen("PopUpPause"));
    // The headless card closes itself although the time scale is 0, so its own countdown does not
    // depend on scaled time.
    room.WaitCardGone();
    EXPECT_EQ(GameData::TimeLeft, timeLeft);  // the clock stood still meanwhile
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::Mixer::Ducked());
    EXPECT_EQ(PreferenceStore::Current().GetInt("MoneyCount"), 50);
    EXPECT_EQ(room.r.Room().videoBonusHints, 1);
    EXPECT_TRUE(room.r.Room().bVideoBonusHintActivated);
    EXPECT_EQ(room.r.Room().menuWatchVideoName, "");
}

TEST(AdsInTheRoom, AHintVideoFromAFailingNetworkSaysItIsNotAvailable) {
    AdsRoom room({AdsChoice::Mode::Fail, 1});
    room.r.Play();
    room.UseFreeHints();
    room.r.Room().ShowHint();
    // No card is waited for: with no video loaded, the refusal reaches the room within two frames.
    room.r.Frames(2);
    EXPECT_FALSE(Network().Showing());
    EXPECT_TRUE(room.r.IsOpen("PopUpMessage"));
    EXPECT_EQ(room.Message(), kVideoNotAvailable);
    EXPECT_EQ(room.r.Room().videoBonusHints, 0);
}

TEST(AdsInTheRoom, TheTimeOfferIsMadeWithAFillingNetworkAndItsVideoGivesSixtySeconds) {
    AdsRoom room;
    room.r.Play();
    room.RunOutOfTime();
    ASSERT_TRUE(room.r.IsOpen("PopUpWatchVideoForTime"));
    room.TapWatchForTime();
    ASSERT_TRUE(room.WaitForCard());
    room.WaitCardGone();
    // Checked before the extra second below, in which the clock may run on.
    EXPECT_EQ(GameData::TimeLeft, 60);
    EXPECT_FALSE(GameData::bOutOfTime);
    EXPECT_EQ(PreferenceStore::Current().GetInt("MoneyCount"), 50);
    room.r.Seconds(1);
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_FALSE(room.r.IsOpen("PopUpWatchVideoForTime"));
}

TEST(AdsInTheRoom, WithAFailingNetworkNoTimeOfferIsMade) {
    AdsRoom room({AdsChoice::Mode::Fail, 1});
    room.r.Play();
    // Without a video to offer, the time-out goes straight to the failed level.
    room.RunOutOfTime();
    EXPECT_FALSE(room.r.IsOpen("PopUpWatchVideoForTime"));
    EXPECT_TRUE(room.r.IsOpen("PopUpLevelFailed"));
}

TEST(AdsInTheRoom, ATimeVideoClosedEarlyPaysNothingAndTheLevelIsLostAfterTheMessage) {
    // Headless is false here, so the card waits for its close button and the test can leave early.
    AdsRoom room({AdsChoice::Mode::Fill, 1}, false);
    room.r.Play();
    room.RunOutOfTime();
    room.TapWatchForTime();
    ASSERT_TRUE(room.WaitForCard());
    room.r.Seconds(1);
    EXPECT_FALSE(Network().CloseButtonShown());
    // Six seconds in all since the card came up; at one second the button was still hidden.
    room.r.Seconds(5);
    ASSERT_TRUE(Network().CloseButtonShown());
    room.r.Shot("ads_rewarded_video_close");
    room.r.Tap("AdCard/Close");
    room.WaitCardGone();
    // The key itself must be missing; a stored 0 would mean that a payment had been made.
    EXPECT_FALSE(PreferenceStore::Current().HasKey("MoneyCount"));
    room.r.Seconds(0.6f);
    EXPECT_TRUE(room.r.IsOpen("PopUpMessage"));
    EXPECT_EQ(room.Message(), kVideoNotAvailable);
    room.r.SettlePopUp();
    // The level-failed popup comes only once the message has been dismissed.
    room.r.Tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/btnClose");
    room.r.Seconds(0.6f);
    EXPECT_TRUE(room.r.IsOpen("PopUpLevelFailed"));
}

TEST(AdsInTheRoom, TheTimersVideoPaysCoinsAndLeavesTheRoomAlone) {
    AdsRoom room;
    room.r.Play();
    // RunOutOfTime is not used, since it switches off the very video this test waits for. From 5
    // the clock needs about two seconds to reach 3, and the loop allows four.
    GameData::TimeLeft = 5;
    for (int i = 0; i < 4 * 60 && !Network().Showing(); ++i) room.r.Frames(1);
    ASSERT_TRUE(Network().Showing());
    EXPECT_EQ(GameData::TimeLeft, 3);
    room.WaitCardGone();
    EXPECT_EQ(PreferenceStore::Current().GetInt("MoneyCount"), 50);
    // The room did not ask for this video, so it gets neither a message nor a bonus hint from it.
    EXPECT_FALSE(room.r.IsOpen("PopUpMessage"));
    EXPECT_EQ(room.r.Room().videoBonusHints, 0);
    // The next video loaded meanwhile, so the time-out still gets its offer.
    room.r.Seconds(4);
    EXPECT_TRUE(room.r.IsOpen("PopUpWatchVideoForTime"));
}

TEST(AdsInTheRoom, TheRoomsLeavingButtonsShowAnInterstitialOverTheNextScene) {
    AdsRoom room;
    room.r.Play();
    // Reporting every task completes the level without playing it.
    for (int i = 0; i < GameData::TotalTasks; ++i) PlayingRoom::ReportTask();
    room.r.Seconds(1.05f);
    room.r.SettlePopUp();
    room.r.Tap("Canvas/PopUps/PopUpLevelCompleted/AnimationHolder/Body/btnNextLevel");
    ASSERT_TRUE(room.WaitForCard());
    room.r.Shot("ads_interstitial");
    // The scene has already changed while the card is up; selectedRoom shows that it is the next
    // room and not the old one.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Room");
    EXPECT_EQ(RoomScene::selectedRoom, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);  // the next room waits under the card
    room.r.Seconds(4.5f);
    EXPECT_TRUE(Network().Showing());
    room.WaitCardGone();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(AdsInTheRoom, ASceneLoadUnderAVideoKeepsTheCardPaysAndTellsTheNewRoomNothing) {
    AdsRoom room;
    room.r.Play();
    room.UseFreeHints();
    room.r.Room().ShowHint();
    ASSERT_TRUE(room.WaitForCard());
    // Replaces the room that asked for the video while its card is still up; the room checks below
    // are about the new one.
    engine::SceneManager::LoadSceneNow("Room");
    room.r.Frames(1);
    EXPECT_TRUE(Network().Showing());
    EXPECT_NE(Network().CardObject(), nullptr);
    room.WaitCardGone();
    // The coins are paid by the controller, so they don't depend on the asking room still being
    // there.
    EXPECT_EQ(PreferenceStore::Current().GetInt("MoneyCount"), 50);
    EXPECT_EQ(room.r.Room().menuWatchVideoName, "");
    EXPECT_EQ(room.r.Room().videoBonusHints, 0);
    EXPECT_FALSE(room.r.Room().bHintActivated);
    EXPECT_FALSE(room.r.IsOpen("PopUpMessage"));
    room.r.Seconds(2.1f);
    // bPause is static and outlives a room, so a pause left behind by the old one would still show
    // here.
    EXPECT_FALSE(RoomScene::bPause);
}
