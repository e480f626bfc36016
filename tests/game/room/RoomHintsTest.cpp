#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdController.h"
#include "game/navigation/MenuManager.h"
#include "game/room/RoomHints.h"
#include "game/room/Tutorial.h"
#include "tests/game/room/PlayingRoom.h"

using namespace engine;

namespace {

constexpr const char* kVideoNotAvailable = "Video not available at the moment";
constexpr const char* kMessageText = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

Image& ButtonImage() { return *PlayingRoom::Find("Canvas/btnHint")->Get<Image>(); }
Image& Badge() { return *PlayingRoom::Find("Canvas/btnHint")->FindChild("imgHintsLeft")->Get<Image>(); }

bool HintShows() {
    RoomScene& room = PlayingRoom::Room();
    if (!room.HintBg->object().ActiveSelf() || room.HintBg->Alpha() != 1.0f) return false;
    for (const Ref<SpriteRenderer>& s : room.HintSprites) {
        if (s && s->color.a != 1.0f) return false;
    }
    return true;
}

// Plays until the hint layer is put away; the seconds it took.
float SecondsUntilTheHintEnds(PlayingRoom& r) {
    int frames = 0;
    while (PlayingRoom::Room().bHintActivated && frames < 60 * 20) {
        r.Frames(1);
        ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
}

struct Hints : ::testing::Test {
    PlayingRoom r;
    void SetUp() override { r.Play(); }
    void UseTheFreeHints() {
        for (int i = 0; i < 3; ++i) {
            r.Room().ShowHint();
            SecondsUntilTheHintEnds(r);
        }
        ASSERT_EQ(GameData::HintsLeft, 0);
    }
    void EarnAVideoHint() {
        r.Room().ShowHint();
        ASSERT_EQ(r.Room().menuWatchVideoName, "HintsButton");
        AdController::ShowRewardedAds = false;
        r.Room().FinishWatchingVideo();
        SecondsUntilTheHintEnds(r);
    }
};

TEST_F(Hints, AFreeHintShowsTheTidyRoomForAboutTwoAndAHalfSeconds) {
    r.Tap("Canvas/btnHint");
    EXPECT_EQ(GameData::HintsLeft, 2);
    EXPECT_EQ(r.Find("btnHint/imgHintsLeft/txtHintsLeft")->Get<Text>()->GetText(), "2");
    EXPECT_EQ(Badge().GetSprite(), r.Room().hintsLeft[2]);
    EXPECT_TRUE(HintShows());
    EXPECT_TRUE(r.Blocker().BlocksRaycasts());
    r.Shot("hint_showing");
    const float shown = SecondsUntilTheHintEnds(r);
    EXPECT_NEAR(shown, 2.52f, 0.05f);
    EXPECT_FALSE(r.Room().HintBg->object().ActiveSelf());
    EXPECT_FALSE(r.Blocker().BlocksRaycasts());
}

TEST_F(Hints, TheThirdFreeHintLeavesTheButtonInItsVideoLook) {
    UseTheFreeHints();
    EXPECT_EQ(ButtonImage().GetSprite(), r.Room().hintsLeft[0]);
    EXPECT_FALSE(Badge().Enabled());
    EXPECT_FALSE(AdController::ShowRewardedAds);
}

TEST_F(Hints, APressDuringAHintSpendsNothing) {
    r.Room().ShowHint();
    r.Seconds(1);
    r.Room().ShowHint();
    EXPECT_EQ(GameData::HintsLeft, 2);
    EXPECT_FALSE(AdController::ShowRewardedAds);
    EXPECT_NEAR(SecondsUntilTheHintEnds(r), 1.52f, 0.05f);  // the running hint was not restarted
}

TEST_F(Hints, APressWithTwoSecondsLeftDoesNothingAtAll) {
    GameData::TimeLeft = 2;
    r.Room().ShowHint();
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_FALSE(r.Room().bHintActivated);
    EXPECT_FALSE(r.ClickSounds());
}

TEST_F(Hints, TwoVideoHintsExhaustTheButton) {
    UseTheFreeHints();
    Log::StartCapture();
    r.Room().ShowHint();
    EXPECT_EQ(r.Room().menuWatchVideoName, "HintsButton");
    EXPECT_TRUE(AdController::ShowRewardedAds);
    AdController::ShowRewardedAds = false;
    r.Room().FinishWatchingVideo();
    // "VIDEO" is a line of its own, written after "GOTOV VIDEO" once the hint was granted.
    const std::vector<std::string> lines = Log::StopCapture();
    const auto done = std::find(lines.begin(), lines.end(), "GOTOV VIDEO");
    EXPECT_NE(done, lines.end());
    EXPECT_NE(std::find(done, lines.end(), "VIDEO"), lines.end());
    EXPECT_EQ(r.Room().videoBonusHints, 1);
    EXPECT_EQ(r.Room().menuWatchVideoName, "");
    EXPECT_TRUE(HintShows());
    EXPECT_NEAR(SecondsUntilTheHintEnds(r), 5.52f, 0.05f);  // a bought hint stays three seconds longer
    EXPECT_EQ(GameData::HintsLeft, 0);
    EXPECT_TRUE(r.Find("Canvas/btnHint")->Get<Button>()->Interactable());

    EarnAVideoHint();
    EXPECT_EQ(r.Room().videoBonusHints, 2);
    EXPECT_FALSE(r.Find("Canvas/btnHint")->Get<Button>()->Interactable());
    EXPECT_EQ(ButtonImage().GetSprite(), r.Room().imgHintsLeftOff);
    r.Room().ShowHint();
    EXPECT_FALSE(AdController::ShowRewardedAds);
    EXPECT_EQ(r.Room().menuWatchVideoName, "");
}

TEST_F(Hints, AHintVideoThatFailsSaysSoAndTheMessageClosesByItself) {
    UseTheFreeHints();
    r.Room().ShowHint();
    Log::StartCapture();
    r.Room().FinishWatchingVideoError();
    EXPECT_TRUE(Log::Contains("ERROR HintsButton"));
    Log::StopCapture();
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(r.IsOpen("PopUpMessage"));
    EXPECT_EQ(r.Find(kMessageText)->Get<Text>()->GetText(), kVideoNotAvailable);
    EXPECT_EQ(r.Room().menuWatchVideoName, "");
    r.SettlePopUp();
    r.Shot("popup_video_not_available");
    r.Seconds(2.1f);  // 2.5 s after the error it closes, and play resumes 0.7 s later
    EXPECT_TRUE(RoomScene::bPause);
    r.Seconds(0.5f);
    EXPECT_FALSE(r.IsOpen("PopUpMessage"));
    r.Seconds(0.5f);
    EXPECT_FALSE(RoomScene::bPause);
}

TEST_F(Hints, TheHintVideosMessageClosesByItsButtonToo) {
    UseTheFreeHints();
    r.Room().ShowHint();
    r.Room().FinishWatchingVideoError();
    r.SettlePopUp();
    r.Tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/btnClose");
    r.Seconds(0.75f);
    EXPECT_FALSE(r.IsOpen("PopUpMessage"));
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_FALSE(r.Room().IsSequenceRunning("CloseHintError"));
    EXPECT_FALSE(r.IsOpen("PopUpLevelFailed"));
}

TEST(TutorialHint, IsFreeAndItsEndEndsTheTutorial) {
    PlayingRoom r(1, false);
    r.Camera().Get<Tutorial>()->DestroyTut();  // only the tutorial's statics take part here
    Tutorial::bTutorial = true;
    Tutorial::TutorialPhase = 9;
    r.Seconds(2.5f);
    r.Room().ShowHint();
    EXPECT_EQ(Tutorial::TutorialPhase, 10);
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_NEAR(SecondsUntilTheHintEnds(r), 4.52f, 0.05f);
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_EQ(Tutorial::TutorialPhase, 100);
    EXPECT_EQ(GameData::TutorialShown, 1);
    EXPECT_EQ(PreferenceStore::Current().GetInt("TUTORIAL"), 1);
}

// ---- the time offer ----

struct TimeOffer : ::testing::Test {
    PlayingRoom r;
    void SetUp() override {
        r.WithoutAdController();
        r.Play();
        GameData::bWatchVideoReady = true;
        RunOutOfTime();
    }
    void RunOutOfTime() {
        GameData::TimeLeft = 1;
        for (int i = 0; i < 130 && !RoomScene::bPause; ++i) r.Frames(1);
    }
    void Watch() {
        r.SettlePopUp();
        r.Tap("Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder/Body/btnWatchVideo");
    }
};

TEST_F(TimeOffer, AGrantedVideoSetsTheClockToSixtySecondsAndPlayGoesOn) {
    ASSERT_TRUE(r.IsOpen("PopUpWatchVideoForTime"));
    EXPECT_FALSE(r.IsOpen("PopUpLevelFailed"));
    EXPECT_EQ(r.Room().videoBonusTime, 1);
    r.SettlePopUp();
    r.Shot("popup_watch_video_for_time");
    Watch();
    EXPECT_EQ(r.Room().menuWatchVideoName, "Time");
    EXPECT_TRUE(AdController::ShowRewardedAds);
    EXPECT_TRUE(r.Blocker().BlocksRaycasts());
    r.Seconds(1.05f);
    EXPECT_FALSE(r.Blocker().BlocksRaycasts());
    r.Room().FinishWatchingVideo();
    EXPECT_EQ(GameData::TimeLeft, 60);
    EXPECT_FALSE(GameData::bOutOfTime);
    r.Seconds(0.65f);
    EXPECT_TRUE(RoomScene::bPause);
    r.Seconds(0.1f);
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_FALSE(r.IsOpen("PopUpWatchVideoForTime"));
    r.Seconds(2);
    EXPECT_LT(GameData::TimeLeft, 60);  // the clock was never stopped
}

TEST_F(TimeOffer, IsMadeOncePerLevel) {
    Watch();
    r.Room().FinishWatchingVideo();
    r.Seconds(1);
    RunOutOfTime();
    EXPECT_TRUE(r.IsOpen("PopUpLevelFailed"));
    EXPECT_FALSE(r.IsOpen("PopUpWatchVideoForTime"));
}

TEST_F(TimeOffer, DecliningLosesTheLevelHalfASecondLater) {
    r.SettlePopUp();
    r.Tap("Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder/Body/btnNoThanks");
    EXPECT_FALSE(r.Timer().IsInvoking("TimerTick"));
    r.Seconds(0.45f);
    EXPECT_FALSE(r.IsOpen("PopUpLevelFailed"));
    r.Seconds(0.1f);
    EXPECT_TRUE(r.IsOpen("PopUpLevelFailed"));
    EXPECT_FALSE(r.IsOpen("PopUpWatchVideoForTime"));
}

TEST_F(TimeOffer, AFailedVideoSaysSoAndClosingTheMessageLosesTheLevel) {
    Watch();
    Log::StartCapture();
    r.Room().FinishWatchingVideoError();
    EXPECT_TRUE(Log::Contains("ERROR Time"));
    Log::StopCapture();
    EXPECT_EQ(r.Room().menuWatchVideoName, "Time");
    r.Seconds(0.45f);
    EXPECT_FALSE(r.IsOpen("PopUpMessage"));
    r.Seconds(0.1f);
    EXPECT_TRUE(r.IsOpen("PopUpMessage"));
    EXPECT_FALSE(r.IsOpen("PopUpWatchVideoForTime"));
    EXPECT_EQ(r.Find(kMessageText)->Get<Text>()->GetText(), kVideoNotAvailable);
    r.SettlePopUp();
    r.Seconds(3);  // this message waits for the player
    EXPECT_TRUE(r.IsOpen("PopUpMessage"));
    r.Tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/btnClose");
    EXPECT_EQ(r.Room().menuWatchVideoName, "");
    r.Seconds(0.6f);
    EXPECT_TRUE(r.IsOpen("PopUpLevelFailed"));
    EXPECT_FALSE(r.IsOpen("PopUpMessage"));
}

}  // namespace
