#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdController.h"
#include "game/room/CleaningTool.h"
#include "game/room/GameTimer.h"
#include "game/room/Item.h"
#include "game/room/Tutorial.h"
#include "game/state/PlayMode.h"
#include "tests/game/room/PlayingRoom.h"

using namespace engine;

namespace {

struct TimeTextCase {
    int seconds;
    const char* shown;
};

void PrintTo(const TimeTextCase& c, std::ostream* os) { *os << c.seconds; }

class TimeText : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(TimeText, IsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(GameTimer::FormatTime(GetParam().seconds), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, TimeText,
                         ::testing::Values(TimeTextCase{285, "4:45"}, TimeTextCase{65, "1:05"}, TimeTextCase{9, "0:09"},
                                           TimeTextCase{0, "0:00"}, TimeTextCase{600, "10:00"}));

// Ticks fall on whole seconds of game time. Play from half-way between two ticks, so a second of
// play holds exactly one tick.
void PlayFromMidSecond(PlayingRoom& r) {
    r.Play();
    r.Seconds(0.5f);
}

// Sets the clock one above value and plays up to two frames past the next tick, which shows value.
void RunTickTo(PlayingRoom& r, int value) {
    GameData::TimeLeft = value + 1;
    for (int i = 0; i < 70 && GameData::TimeLeft == value + 1; ++i) r.Frames(1);
    r.Frames(2);
    ASSERT_EQ(GameData::TimeLeft, value);
}

// Whether the countdown sound played at some moment of the next second (each tick restarts it).
bool CountdownSoundsWithin(PlayingRoom& r, float seconds) {
    bool heard = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        r.Frames(1);
        heard = heard || r.CountdownSounds();
    }
    return heard;
}

TEST(Timer, ShowsTheFullTimeDuringTheStartPauseAndCountsOnTheFirstTickAfterIt) {
    PlayingRoom r;
    EXPECT_EQ(r.TimeText(), "4:45");
    r.Seconds(2.05f);  // the pause ends at 2 s; the tick of that frame still found it paused
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_EQ(r.TimeText(), "4:45");
    r.Seconds(1.0f);
    EXPECT_EQ(r.TimeText(), "4:44");
}

struct LastSecondsCase {
    int value;
    bool warns;
    bool blinks;
};

void PrintTo(const LastSecondsCase& c, std::ostream* os) { *os << c.value << " s left"; }

class LastSeconds : public ::testing::TestWithParam<LastSecondsCase> {};

TEST_P(LastSeconds, BlinkAndTickFollowTheTimeLeft) {
    PlayingRoom r;
    PlayFromMidSecond(r);
    RunTickTo(r, GetParam().value);
    EXPECT_EQ(r.TimeText(), GameTimer::FormatTime(GetParam().value));
    EXPECT_EQ(r.TimeWarns(), GetParam().warns);
    EXPECT_EQ(r.TimeBlinks(), GetParam().blinks);
    EXPECT_EQ(r.CountdownSounds(), GetParam().blinks);
}

INSTANTIATE_TEST_SUITE_P(Values, LastSeconds,
                         ::testing::Values(LastSecondsCase{31, false, false}, LastSecondsCase{30, true, false},
                                           LastSecondsCase{11, true, false}, LastSecondsCase{10, true, true},
                                           LastSecondsCase{1, true, true}, LastSecondsCase{0, true, false}));

// The warning is a colour the player sees, not only a flag: steady plum before the last half minute,
// a warm colour in it, and back to the warning (not the plum) when a bonus of time ends the blink.
TEST(Timer, TurnsToTheWarningColourForTheLastHalfMinute) {
    PlayingRoom r;
    PlayFromMidSecond(r);
    RunTickTo(r, 31);
    const Color steady = r.TimeColour();
    RunTickTo(r, 30);
    const Color warning = r.TimeColour();
    EXPECT_GT(warning.r - warning.b, steady.r - steady.b + 0.3f) << "the warning should read warmer than the plum";
    RunTickTo(r, 5);
    RunTickTo(r, 20);
    EXPECT_NEAR(r.TimeColour().r, warning.r, 0.01f);
    EXPECT_NEAR(r.TimeColour().b, warning.b, 0.01f);
    RunTickTo(r, 100);
    EXPECT_NEAR(r.TimeColour().r, steady.r, 0.01f);
}

TEST(Timer, AsksForOneRewardedVideoAtThreeSecondsLeft) {
    PlayingRoom r;
    r.WithoutAdController();
    PlayFromMidSecond(r);
    Log::StartCapture();
    RunTickTo(r, 4);
    EXPECT_FALSE(AdController::ShowRewardedAds);
    r.Seconds(1.0f);
    EXPECT_TRUE(AdController::ShowRewardedAds);
    EXPECT_TRUE(r.Timer().bTestWatchVideo3Sec);
    EXPECT_TRUE(Log::Contains("test10s"));
    Log::StopCapture();
    AdController::ShowRewardedAds = false;
    GameData::TimeLeft = 60;  // as after a time bonus
    RunTickTo(r, 3);
    r.Seconds(1.0f);
    EXPECT_FALSE(AdController::ShowRewardedAds);
}

TEST(Timer, TakesNoTimeOffWhilePausedButKeepsTheDisplay) {
    PlayingRoom r;
    PlayFromMidSecond(r);
    RunTickTo(r, 9);
    RoomScene::bPause = true;
    r.Seconds(3);
    EXPECT_EQ(GameData::TimeLeft, 9);
    EXPECT_TRUE(r.TimeBlinks());
    EXPECT_TRUE(CountdownSoundsWithin(r, 1.1f));
}

TEST(Timer, StandsStillDuringTheTutorial) {
    PlayingRoom r(1, false);
    ASSERT_TRUE(Tutorial::bTutorial);
    r.Seconds(6);
    EXPECT_EQ(GameData::TimeLeft, 285);
    EXPECT_EQ(r.TimeText(), "4:45");
}

TEST(Timer, TheEndOfTimeWaitsForTheCleaningToFinish) {
    PlayingRoom r;
    PlayFromMidSecond(r);
    Item::bCleaning = true;
    RunTickTo(r, 0);
    r.Seconds(2);
    EXPECT_EQ(GameData::TimeLeft, 0);
    EXPECT_FALSE(GameData::bOutOfTime);
    EXPECT_FALSE(r.IsOpen("PopUpLevelFailed"));
    Item::bCleaning = false;
    CleaningTool::bCleaning = true;
    r.Seconds(2);
    EXPECT_FALSE(r.IsOpen("PopUpLevelFailed"));
    CleaningTool::bCleaning = false;
    r.Seconds(1);
    EXPECT_TRUE(GameData::bOutOfTime);
    EXPECT_TRUE(r.IsOpen("PopUpLevelFailed"));
}

TEST(Timer, StopTimerEndsTheBlinkAndTheTickAtOnce) {
    PlayingRoom r;
    PlayFromMidSecond(r);
    RunTickTo(r, 8);
    ASSERT_TRUE(r.TimeBlinks());
    r.Camera().SendMessage("StopTimer");
    EXPECT_FALSE(r.TimeBlinks());
    EXPECT_FALSE(r.CountdownSounds());
    r.Seconds(3);
    EXPECT_EQ(GameData::TimeLeft, 8);
    EXPECT_EQ(r.TimeText(), "0:08");
}

}  // namespace

// A relaxed room, whatever the time a countdown would have left: the clock shows the seconds played,
// never blinks or ticks, and neither the end of time, its offer of extra time nor the unasked video
// ever comes.
struct RelaxedCase {
    const char* what;
    int timeLeft;  // where a countdown would stand
    bool tutorial;
    bool paused;
    const char* shownAfterThreeSeconds;
};

void PrintTo(const RelaxedCase& c, std::ostream* os) { *os << c.what; }

class RelaxedRoom : public ::testing::TestWithParam<RelaxedCase> {};

TEST_P(RelaxedRoom, ShowsTheTimeSpentAndNeverRunsOut) {
    const RelaxedCase& c = GetParam();
    PlayingRoom r(1, !c.tutorial, GameFixture::BuiltAssets(), [] { PlayMode::Override(PlayChoice::Relaxed, true); });
    r.WithoutAdController();
    if (!c.tutorial) {
        PlayFromMidSecond(r);
        EXPECT_EQ(r.TimeText(), "0:00");
    }
    GameData::TimeLeft = c.timeLeft;
    RoomScene::bPause = c.paused;
    bool blinked = false, ticked = false;
    for (int i = 0; i < 3 * 60; ++i) {
        r.Frames(1);
        blinked = blinked || r.TimeBlinks();
        ticked = ticked || r.CountdownSounds();
    }
    EXPECT_EQ(r.TimeText(), c.shownAfterThreeSeconds);
    EXPECT_EQ(GameData::TimeLeft, c.timeLeft);
    EXPECT_FALSE(blinked);
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(AdController::ShowRewardedAds);
    EXPECT_FALSE(GameData::bOutOfTime);
    r.Seconds(2);
    EXPECT_FALSE(r.IsOpen("PopUpWatchVideoForTime"));
    EXPECT_FALSE(r.IsOpen("PopUpLevelFailed"));
}

INSTANTIATE_TEST_SUITE_P(Values, RelaxedRoom,
                         ::testing::Values(RelaxedCase{"FullTime", 285, false, false, "0:03"},
                                           RelaxedCase{"WhereTheBlinkWouldBe", 10, false, false, "0:03"},
                                           RelaxedCase{"WhereTheVideoWouldBe", 3, false, false, "0:03"},
                                           RelaxedCase{"WhereTimeWouldBeUp", 0, false, false, "0:03"},
                                           RelaxedCase{"Paused", 5, false, true, "0:00"},
                                           RelaxedCase{"DuringTheTutorial", 2, true, false, "0:00"}),
                         [](const auto& relaxed) { return std::string(relaxed.param.what); });
