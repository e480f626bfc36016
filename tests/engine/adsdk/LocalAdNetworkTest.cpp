/*
 * Runs the local ad network inside a stepped test world and checks what an ad reports, in which
 * order, and what the game notices while a card is on screen. Most tests install a network with
 * their own settings through Use, load an ad and move time on with Seconds, because answers arrive
 * while frames are stepped. Interstitials and videos must then be shown by a call, while a banner
 * appears once loaded. The current network and the clock are shared by the whole process, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/adsdk/Ad.h"
#include "engine/adsdk/AdCard.h"
#include "engine/adsdk/AdSystem.h"
#include "engine/adsdk/LocalAdNetwork.h"
#include "engine/adsdk/RegisterAdClasses.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/sound/Mixer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiClasses.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

// Seconds counts 60 frames to the second, so the two must change together.
constexpr float kStep = 1.0f / 60;

// What an ad reported, in order.
struct Recorder {
    std::vector<std::string> events;
    // The handlers keep a pointer to this Recorder, so it must not be moved or destroyed while the
    // ad can still signal. Listen before loading, or early events are missed.
    void Listen(Ad& ad) {
        ad.events.loaded.Connect([this] { events.push_back("loaded"); });
        ad.events.failedToLoad.Connect([this](const std::string& m) { events.push_back("failed: " + m); });
        ad.events.opening.Connect([this] { events.push_back("opening"); });
        ad.events.started.Connect([this] { events.push_back("started"); });
        ad.events.rewarded.Connect([this](const AdReward& r) { events.push_back("rewarded " + r.type); });
        ad.events.closed.Connect([this] { events.push_back("closed"); });
    }
};

// Whether the back key reached the game's side of a frame (what its updates would read).
struct BackSeen : FrameSystem {
    using FrameSystem::FrameSystem;
    // Once set, the flag stays set, so a test can step several frames and look at it only at the
    // end.
    void OnAnimate() override { seen |= Input::BackPressed(); }
    bool seen = false;
};

class LocalAdNetworkTest : public UiTest {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        // Tests look up the Close child by name to see whether the button is active, so the name
        // must stay.
        assets.WriteText("templates/Card.json", R"({"name": "Card",
            "components": [{"type": "Canvas", "sortingLayerName": "UI"}, {"type": "AdCard"}],
            "children": [
              {"name": "Dim", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                              {"type": "Image"}]},
              {"name": "Close", "components": [{"type": "RectTransform", "sizeDelta": [150, 150]},
                                                {"type": "Image"}, {"type": "Button"}]}]})");
        // The network is given the file's name, Strip, not the root object's name, Banner. The
        // child that tests measure is also called Strip.
        assets.WriteText("templates/Strip.json", R"({"name": "Banner",
            "components": [{"type": "Canvas", "sortingLayerName": "UI"}],
            "children": [{"name": "Strip", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
        StartWorld(0, 0);
        RegisterUiClasses();
        RegisterAdClasses();
        world->Add<EventSystem>();
        AdNetwork::Reset();
        world->Add<AdSystem>();
        Time::Reset();
    }
    void TearDown() override {
        AdNetwork::Reset();
        Time::Reset();
        UiTest::TearDown();
    }
    // Puts the test templates into the settings, then installs and initializes the network. The
    // reference is taken before the pointer is moved away; the object itself stays where it is, so
    // the reference holds until the network is replaced or reset.
    LocalAdNetwork& Use(LocalAdNetwork::Settings s) {
        s.cardTemplate = "Card";
        s.bannerTemplate = "Strip";
        auto network = std::make_unique<LocalAdNetwork>(s);
        LocalAdNetwork& n = *network;
        AdNetwork::Use(std::move(network));
        n.Initialize("app");
        return n;
    }
    // Steps whole frames, rounded to the nearest: 0.95 s gives 57 frames and 1.1 s gives 66. Small
    // steps matter, since one long step would hide the order of events within it.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world->Step(kStep);
    }
    // A video loaded and put on screen.
    void ShowVideo(Recorder& recorder) {
        // The wait is 1.1 s, so the caller must set a load delay below that; the default of 1.5 s
        // would fail the check that follows. A failed ASSERT here leaves only this helper, and the
        // calling test goes on.
        Ad& video = *Ad::SharedRewardedVideo();
        recorder.Listen(video);
        video.Load({}, "unit");
        Seconds(1.1f);
        ASSERT_TRUE(video.IsLoaded());
        ASSERT_TRUE(video.Show());
    }
};

TEST_F(LocalAdNetworkTest, ALoadIsAnsweredAfterItsDelayOnTheFrameLoopNeverInsideTheCall) {
    LocalAdNetwork::Settings s;
    s.loadDelay = 1;
    Use(s);
    std::shared_ptr<Ad> ad = Ad::CreateInterstitial("unit");
    Recorder recorder;
    recorder.Listen(*ad);
    ad->Load({});
    EXPECT_TRUE(recorder.events.empty());
    // 57 frames make 0.95 s, just short of the 1 s delay. The 6 frames stepped next bring it to
    // 1.05 s, just past it.
    Seconds(0.95f);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    Seconds(0.1f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

struct FailureCase {
    LocalAdNetwork::Mode mode;
    float fillRate;
    bool testUnitsOnly;
    std::string unit;
    std::string expected;  // "" loads; "-" is never answered
};

// The fixture already derives from a GoogleTest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LoadOutcomeTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadOutcomeTest, FollowsTheModeFillRateAndUnit) {
    LocalAdNetwork::Settings s;
    s.mode = GetParam().mode;
    s.fillRate = GetParam().fillRate;
    s.testUnitsOnly = GetParam().testUnitsOnly;
    Use(s);
    std::shared_ptr<Ad> ad = Ad::CreateInterstitial(GetParam().unit);
    Recorder recorder;
    recorder.Listen(*ad);
    ad->Load({});
    // Twice the default load delay of 1.5 s, so silence here means no answer at all rather than a
    // late one.
    Seconds(3);
    if (GetParam().expected == "-") {
        EXPECT_TRUE(recorder.events.empty());
    } else if (GetParam().expected.empty()) {
        EXPECT_EQ(recorder.events, std::vector<std::string>{"loaded"});
    } else {
        // Stops the test unless there is exactly one event, which keeps the index on the next line
        // valid.
        ASSERT_EQ(recorder.events.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the message is free.
        EXPECT_EQ(recorder.events[0].rfind("failed: " + GetParam().expected, 0), 0u) << recorder.events[0];
    }
}

// Fill rates of 1 and 0 make the outcome certain, so no row depends on chance. An empty unit is
// refused even when ordinary units are allowed, and with testUnitsOnly set "unit" is refused while
// the local test unit still loads.
INSTANTIATE_TEST_SUITE_P(
    Ads, LoadOutcomeTest,
    ::testing::Values(FailureCase{LocalAdNetwork::Mode::On, 1, false, "unit", ""},
                      FailureCase{LocalAdNetwork::Mode::On, 0, false, "unit", "No fill"},
                      FailureCase{LocalAdNetwork::Mode::Fail, 1, false, "unit", "Network error"},
                      FailureCase{LocalAdNetwork::Mode::Off, 1, false, "unit", "-"},
                      FailureCase{LocalAdNetwork::Mode::On, 1, false, "", "Invalid request: no ad unit id"},
                      FailureCase{LocalAdNetwork::Mode::On, 1, true, "unit", "Invalid request: only test units"},
                      FailureCase{LocalAdNetwork::Mode::On, 1, true, "local-test/interstitial", ""}));

TEST_F(LocalAdNetworkTest, AFillRateFillsAboutThatShareOfLoads) {
    LocalAdNetwork::Settings s;
    s.fillRate = 0.5f;
    // With no delay one step is enough to answer each load.
    s.loadDelay = 0;
    Use(s);
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        std::shared_ptr<Ad> ad = Ad::CreateInterstitial("unit");
        ad->Load({});
        world->Step(kStep);
        if (ad->IsLoaded()) ++filled;
    }
    // With independent draws, 200 loads at one half average 100 filled with a standard deviation
    // of about 7, so these bounds lie more than four deviations out and chance alone should hardly
    // ever cross them.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(LocalAdNetworkTest, ADestroyedAdHearsNothingMore) {
    Use({});
    std::shared_ptr<Ad> ad = Ad::CreateInterstitial("unit");
    Recorder recorder;
    recorder.Listen(*ad);
    ad->Load({});
    // Destroyed before its answer is due, so the pending load must be dropped without even a
    // failure event.
    ad->Destroy();
    Seconds(3);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(ad->Show());
}

TEST_F(LocalAdNetworkTest, AVideoPaysOnlyWhenItsCountdownRunsOutAndPausesTheGameMeanwhile) {
    LocalAdNetwork::Settings s;
    s.loadDelay = 1;
    s.videoSeconds = 6;
    s.videoCloseAfter = 2;
    s.closeAtEnd = true;
    LocalAdNetwork& network = Use(s);
    Recorder recorder;
    ShowVideo(recorder);
    EXPECT_FALSE(Ad::SharedRewardedVideo()->IsLoaded());  // one showing per load
    EXPECT_FALSE(Ad::SharedRewardedVideo()->Show());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Mixer::Ducked());
    const double gameTime = Time::GameTime();
    // 354 frames leave the 6 s countdown 0.1 s short, and the 12 frames stepped later carry it
    // past the end. Game time stands still throughout, so the countdown cannot run on game time.
    Seconds(5.9f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "started"}));
    EXPECT_DOUBLE_EQ(Time::GameTime(), gameTime);
    Seconds(0.2f);
    EXPECT_FALSE(network.Showing());
    // The reward comes before the close. With closeAtEnd set the card goes by itself, with no
    // press of its button.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded coins", "closed"}));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Mixer::Ducked());
}

TEST_F(LocalAdNetworkTest, TheBackKeyClosesACardOnlyOnceItsCloseButtonShowsAndNeverReachesTheGame) {
    LocalAdNetwork::Settings s;
    s.loadDelay = 1;
    s.videoSeconds = 10;
    s.videoCloseAfter = 3;
    LocalAdNetwork& network = Use(s);
    Recorder recorder;
    ShowVideo(recorder);
    Seconds(1);
    EXPECT_FALSE(network.CloseButtonShown());
    EXPECT_FALSE(network.CardObject()->FindChild("Close")->ActiveSelf());
    const BackSeen& game = world->Add<BackSeen>();
    // About 1 s in, the close button is still hidden until 3 s, so this press must neither close
    // the card nor reach the game.
    Input::InjectBack();
    world->Step(kStep);
    EXPECT_TRUE(network.Showing());
    // Adds 126 frames to the 61 already run, about 3.1 s in all: past the 3 s at which the button
    // shows, well before the video ends at 10 s.
    Seconds(2.1f);
    EXPECT_TRUE(network.CardObject()->FindChild("Close")->ActiveSelf());
    Input::InjectBack();
    world->Step(kStep);
    // The second step gives the game a frame after the press was handled, to check that the key is
    // not passed on late.
    world->Step(kStep);
    EXPECT_FALSE(network.Showing());
    EXPECT_FALSE(game.seen);
    // Closed before its end: no reward.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
}

TEST_F(LocalAdNetworkTest, AWindowedCardWaitsForItsCloseButtonAtTheEnd) {
    LocalAdNetwork::Settings s;
    s.loadDelay = 1;
    s.interstitialSeconds = 2;
    s.interstitialCloseAfter = 1;
    LocalAdNetwork& network = Use(s);
    std::shared_ptr<Ad> ad = Ad::CreateInterstitial("unit");
    Recorder recorder;
    recorder.Listen(*ad);
    ad->Load({});
    Seconds(1.1f);
    ASSERT_TRUE(ad->Show());
    // Unlike an ad destroyed while loading, one destroyed while showing still reports its close,
    // as the last check expects.
    ad->Destroy();  // the app asks for the next one at once; this one is still seen to its end
    // Well past the card's 2 s length. closeAtEnd is left at its default here, so the card stays
    // up until it is closed.
    Seconds(5);
    EXPECT_TRUE(network.Showing());
    network.CardObject()->Get<AdCard>()->CloseAd();
    world->Step(kStep);
    EXPECT_FALSE(network.Showing());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdNetworkTest, ALoadedBannerShowsItselfAtItsPositionAndGoesWithItsAd) {
    LocalAdNetwork::Settings s;
    s.loadDelay = 0.5f;
    s.designPixelsPerPoint = 2;
    LocalAdNetwork& network = Use(s);
    std::shared_ptr<Ad> banner = Ad::CreateBanner("unit", AdSize::Fixed(320, 50), AdPosition::TopRight);
    banner->Load({});
    Seconds(0.6f);
    Object* view = network.BannerObject(*banner);
    ASSERT_NE(view, nullptr);
    const RectTransform* strip = view->FindChild("Strip")->Get<RectTransform>();
    EXPECT_EQ(strip->AnchorMin(), Vec2(1, 1));
    // The ad is 320 by 50 points, and at 2 design pixels per point that makes 640 by 100. The
    // TopRight position gives the anchor (1, 1).
    EXPECT_EQ(strip->SizeDelta(), Vec2(640, 100));
    banner->Destroy();
    world->Step(kStep);
    // The test still holds the ad, so it can be used to look up its view after Destroy; only the
    // view is gone.
    EXPECT_EQ(network.BannerObject(*banner), nullptr);
}

// A banner shows the creative's thumbnail, drawn at its size; a card its big art.
TEST_F(LocalAdNetworkTest, ABannerShowsTheThumbnailAndACardTheArt) {
    assets.WriteSolidPng("Test/Big", 8, 4, kWhite);
    assets.WriteSolidPng("Test/Small", 4, 2, kWhite);
    // Replaces the fixture's templates before any banner or card is built. Art sits under Strip in
    // the banner but directly under the root in the card, so the two lookups below start from
    // different objects.
    assets.WriteText("templates/Strip.json", R"({"name": "Banner",
        "components": [{"type": "Canvas", "sortingLayerName": "UI"}],
        "children": [{"name": "Strip", "components": [{"type": "RectTransform"}, {"type": "Image"}],
                      "children": [{"name": "Art", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
    assets.WriteText("templates/Card.json", R"({"name": "Card",
        "components": [{"type": "Canvas", "sortingLayerName": "UI"}, {"type": "AdCard"}],
        "children": [{"name": "Art", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    LocalAdNetwork::Settings s;
    s.loadDelay = 0.5f;
    // The first name is the card's art and the second the banner's thumbnail. With a single
    // creative both ads must use it, so the expected names are certain.
    s.creatives = {{"Test/Big", "Test/Small", "Tidy!", ""}};
    LocalAdNetwork& network = Use(s);
    std::shared_ptr<Ad> banner = Ad::CreateBanner("unit", AdSize::Fixed(320, 50), AdPosition::Bottom);
    banner->Load({});
    std::shared_ptr<Ad> card = Ad::CreateInterstitial("unit");
    card->Load({});
    Seconds(0.6f);
    const auto art = [](Object* root) { return root->FindChild("Art")->Get<Image>()->GetSprite()->Name(); };
    EXPECT_EQ(art(network.BannerObject(*banner)->FindChild("Strip")), "Test/Small");
    ASSERT_TRUE(card->Show());
    EXPECT_EQ(art(network.CardObject()), "Test/Big");
}

TEST_F(LocalAdNetworkTest, BadSettingsKeepTheirDefaultsWithALineEach) {
    LocalAdNetwork::Settings s;
    Log::StartCapture();
    // The fill rate is a number but out of range, while the delay and the creatives have the wrong
    // type. The valid videoSeconds is still taken, so one bad field does not stop the others from
    // being read.
    s.Read(nlohmann::json::parse(R"({"fillRate": 3, "loadDelay": "soon", "videoSeconds": 8, "creatives": 4})"),
           "ads.json");
    EXPECT_TRUE(Log::Contains("ads.json: field 'fillRate'"));
    EXPECT_TRUE(Log::Contains("ads.json: field 'loadDelay'"));
    EXPECT_TRUE(Log::Contains("ads.json: field 'creatives'"));
    Log::StopCapture();
    EXPECT_EQ(s.fillRate, 1.0f);
    // Tests that leave the load delay unset count on this default when they choose how long to
    // wait.
    EXPECT_EQ(s.loadDelay, 1.5f);
    EXPECT_EQ(s.videoSeconds, 8.0f);
}

}  // namespace
}  // namespace engine::uitest
