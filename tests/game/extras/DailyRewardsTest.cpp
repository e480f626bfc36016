/*
 * Follows the daily reward calendar from the stored date of the last visit to the coins in the
 * player's store. A table first checks how two dates are classified; the scene tests then set a
 * clock and stored values, load a screen and look at the panel, the day tiles, the coin counter
 * and the store. The preference store outlives a load within a test while the game's statics are
 * reset, which is how a later run of the app is played. Time has two sources here: the Clock gives
 * the date, and the frames run by the fixture drive animations and counting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameClasses.h"
#include "game/extras/DailyRewards.h"
#include "game/navigation/HomeScene.h"
#include "tests/support/GameFixture.h"

using namespace engine;
using Visit = DailyRewards::Visit;

namespace engine {
// Sits in the type's own namespace because gtest finds PrintTo by argument lookup; a failed
// comparison then shows a readable date.
inline void PrintTo(const DateTime& t, std::ostream* out) { *out << t.ToText(); }
}  // namespace engine

namespace {

struct VisitCase {
    const char* name;
    DateTime last, today;
    Visit expected;
};

// Prints the case's name in gtest's output, where the struct would otherwise appear as raw bytes.
void PrintTo(const VisitCase& c, std::ostream* out) { *out << c.name; }

// "mended" marks the cases where reading the day, month and year apart used to give another answer.
const VisitCase kVisits[] = {
    {"NewYear", {2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 9, 0, 0}, Visit::NextDay},
    {"EndOfApril", {2027, 4, 30, 12, 0, 0}, {2027, 5, 1, 12, 0, 0}, Visit::NextDay},
    {"TwoDaysAcrossAMonth", {2027, 4, 29, 12, 0, 0}, {2027, 5, 1, 12, 0, 0}, Visit::Reset},
    {"EndOfFebruary", {2027, 2, 28, 12, 0, 0}, {2027, 3, 1, 12, 0, 0}, Visit::NextDay},
    {"TwentyEighthOfALeapFebruary", {2028, 2, 28, 12, 0, 0}, {2028, 3, 1, 12, 0, 0}, Visit::NextDay},
    {"LeapDay", {2028, 2, 29, 12, 0, 0}, {2028, 3, 1, 12, 0, 0}, Visit::NextDay},
    {"MendedJanuaryToMarch", {2027, 1, 31, 12, 0, 0}, {2027, 3, 1, 12, 0, 0}, Visit::Reset},
    {"MendedMayToNextJanuary", {2026, 5, 31, 12, 0, 0}, {2027, 1, 1, 12, 0, 0}, Visit::Reset},
    {"MendedNewYearAYearLater", {2026, 12, 31, 12, 0, 0}, {2028, 1, 1, 12, 0, 0}, Visit::Reset},
    {"MendedClockBackAcrossAMonth", {2027, 3, 2, 12, 0, 0}, {2027, 2, 27, 12, 0, 0}, Visit::None},
    {"GapInAMonth", {2027, 6, 3, 12, 0, 0}, {2027, 6, 6, 12, 0, 0}, Visit::Gap},
    {"SameDay", {2027, 6, 3, 8, 0, 0}, {2027, 6, 3, 23, 59, 59}, Visit::None},
    {"ClockWentBack", {2027, 6, 5, 8, 0, 0}, {2027, 6, 3, 8, 0, 0}, Visit::None},
    {"YearApartSameDay", {2026, 6, 3, 8, 0, 0}, {2027, 6, 3, 8, 0, 0}, Visit::Reset},
    {"JustAfterMidnight", {2027, 6, 3, 23, 59, 59}, {2027, 6, 4, 0, 0, 1}, Visit::NextDay},
};

class VisitTable : public testing::TestWithParam<VisitCase> {};

// Dates decide, not elapsed hours: 23:59:59 to 00:00:01 is the next day, while 08:00 to 23:59:59
// on one date is no new visit. A longer absence is a Gap within one month (3 to 6 June) and a
// Reset once it crosses a month or a year (29 April to 1 May). A clock set back gives None.
TEST_P(VisitTable, ClassifiesByCalendarDates) {
    EXPECT_EQ(DailyRewards::ClassifyVisit(GetParam().last, GetParam().today), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(DailyRewards, VisitTable, testing::ValuesIn(kVisits),
                         [](const testing::TestParamInfo<VisitCase>& param) { return std::string(param.param.name); });

// Looks the object up in the current world at each call, so the tests don't hold on to objects
// from a scene that a later Visit has replaced.
Object* Find(const std::string& path) { return World::Current().Find(path); }
Object& Panel() { return *Find("DailyReward"); }
std::string PanelState() { return Panel().Get<Animator>()->CurrentStateName(); }
bool Animated(const std::string& day) { return Find(day)->Get<Animator>()->IsInState("DailyRewardDay"); }
bool Marked(int day, const char* mark) { return Find("Day" + std::to_string(day))->FindChild(mark)->ActiveSelf(); }
// A tile is highlighted when its picture is drawn in full white, untinted and opaque.
bool Highlighted(int day) {
    return Find("Day" + std::to_string(day) + "/Image")->Get<Image>()->GetColor() == Color(1, 1, 1, 1);
}
// The counter on the panel itself, which runs up while the reward is counted. The player's total
// is a separate number, kept under "MoneyCount".
std::string Coins() {
    return Find("DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->Get<Text>()->GetText();
}
PreferenceStore& Store() { return PreferenceStore::Current(); }

// The calendar's own screen, visited at a chosen local time with a chosen stored state.
class Calendar : public testing::Test {
protected:
    // Empty until a test first needs it, so that Stored can create the game and fill the store
    // before the first scene is loaded.
    std::optional<GameFixture> game;

    // Clears the time that Visit has fixed, so it doesn't carry over into the next test.
    void TearDown() override { Clock::SetNow(std::nullopt); }

    // A fresh run of the app that opens the calendar's screen at now. The store survives runs.
    void Visit(const DateTime& now, const std::string& scene = "Calendar") {
        // The time must be set before the scene starts, because the calendar compares it with the
        // stored visit while loading.
        Clock::SetNow(now);
        if (!game) {
            game.emplace();
        } else {
            // A second visit keeps the fixture and with it the store; resetting the statics stands
            // in for the new process.
            ResetGameStatics();
        }
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // a failed start still run and may fail as well.
        ASSERT_TRUE(game->Start(scene));
        game->Frames(1);
    }
    void Stored(const std::string& lastVisit, int day) {
        // The store is reached through the game, so the fixture has to exist before anything is
        // written.
        if (!game) game.emplace();
        Store().SetString("VremeQuit", lastVisit);
        Store().SetInt("LevelReward", day);
    }
    void Tap(const std::string& path) { game->Tap(path); }
};

// With nothing stored there is no day to compare with, so the visit counts as day zero. Reading
// with a fallback of -1 tells a stored 0 from a value that was never written.
TEST_F(Calendar, FirstStartStoresDayZeroAndShowsNothing) {
    Visit({2027, 3, 1, 10, 0, 0});
    EXPECT_EQ(Store().GetInt("LevelReward", -1), 0);
    EXPECT_EQ(DailyRewards::LevelReward, 0);
    EXPECT_EQ(PanelState(), "Hidden");
    EXPECT_EQ(Coins(), "0");
    game->World().Quit();  // the end of the run writes the visit in one form for every locale
    EXPECT_EQ(Store().GetString("VremeQuit"), "2027-03-01T10:00:00");
}

TEST_F(Calendar, SixConsecutiveDaysShowDaysOneToSixAndTheSeventhDayOne) {
    // The day before the first visit, with no day collected yet, so 31 January is day 1 and 1
    // February day 2.
    Stored("2027-01-30T20:00:00", 0);
    DateTime day{2027, 1, 31, 9, 30, 0};  // across the end of January
    // No pause or quit happens between these visits, so each load must itself store its date for
    // the next one to count as the following day. After day 6 the count wraps to 1.
    for (int expected : {1, 2, 3, 4, 5, 6, 1}) {
        Visit(day);
        SCOPED_TRACE(day.ToText());
        EXPECT_EQ(DailyRewards::LevelReward, expected);
        EXPECT_EQ(Store().GetInt("LevelReward"), expected);
        EXPECT_EQ(PanelState(), "DailyRewardArrival");
        EXPECT_TRUE(Highlighted(expected));
        // Compares with a tile that isn't today's: normally the sixth, but the fifth when the
        // sixth is today.
        EXPECT_FALSE(Highlighted(expected == 6 ? 5 : 6));
        EXPECT_TRUE(Animated("Day" + std::to_string(expected)));
        EXPECT_FALSE(Animated("DayOne"));
        // Told apart by more than colour: a tick on the days collected before, a glow on today.
        for (int d = 1; d <= 6; ++d) {
            // On day 3, for example, days 1 and 2 carry the tick and day 3 the glow, while 4 to 6
            // carry neither. After the wrap to day 1 no tick is left.
            EXPECT_EQ(Marked(d, "Claimed"), d < expected) << d;
            EXPECT_EQ(Marked(d, "Glow"), d == expected) << d;
        }
        day = day.AddDays(1);
    }
}

// Both kinds of absence lead back to day 1 but animate different objects. From 3 to 6 June is a
// gap within a month and plays on "DayOne"; from 29 June to 1 July crosses a month's end and plays
// on "Day1".
TEST_F(Calendar, LongerAbsencesStartAgainAtDayOne) {
    Stored("2027-06-03T20:00:00", 4);
    Visit({2027, 6, 6, 9, 0, 0});
    EXPECT_EQ(Store().GetInt("LevelReward"), 1);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_TRUE(Animated("DayOne"));
    EXPECT_FALSE(Animated("Day1"));
    EXPECT_FALSE(Marked(4, "Claimed")) << "a new start has nothing collected";
    EXPECT_TRUE(Marked(1, "Glow"));

    // Overwrites the date that the visit above has just stored, to set up the second absence.
    Store().SetString("VremeQuit", "2027-06-29T20:00:00");
    Store().SetInt("LevelReward", 4);
    Visit({2027, 7, 1, 9, 0, 0});
    EXPECT_EQ(Store().GetInt("LevelReward"), 1);
    EXPECT_TRUE(Animated("Day1"));
    EXPECT_FALSE(Animated("DayOne"));
}

// The stored dates lie earlier on the same day and two days ahead of the clock. In both cases the
// old text must stay in the store, so a clock set back can't move the last visit to an earlier
// date.
TEST_F(Calendar, TheSameDayAndABackwardClockShowNothingAndStoreNothing) {
    for (const char* last : {"2027-06-03T08:00:00", "2027-06-05T08:00:00"}) {
        Stored(last, 3);
        Visit({2027, 6, 3, 21, 0, 0});
        EXPECT_EQ(PanelState(), "Hidden") << last;
        EXPECT_EQ(Store().GetInt("LevelReward"), 3) << last;
        EXPECT_EQ(Store().GetString("VremeQuit"), last);
    }
}

// The first load goes from day 2 to day 3 and must store its date straight away. Otherwise the
// load five minutes later would compare with 3 June again and move on to day 4.
TEST_F(Calendar, ASecondLoadOnTheSameDayAdvancesNothing) {
    Stored("2027-06-03T20:00:00", 2);
    Visit({2027, 6, 4, 9, 0, 0});
    EXPECT_EQ(DailyRewards::LevelReward, 3);
    Visit({2027, 6, 4, 9, 5, 0});  // no pause or quit came between the two loads
    EXPECT_EQ(DailyRewards::LevelReward, 3);
    EXPECT_EQ(Store().GetInt("LevelReward"), 3);
    EXPECT_EQ(PanelState(), "Hidden");
}

// The texts are two other date styles, an empty string and a date in the right form that doesn't
// exist, 30 February. Each must be logged, and the stored day 4 must fall back to 0, since without
// a date nobody can tell whether the row of days was kept.
TEST_F(Calendar, AStoredTimeThatCannotBeReadIsAFirstStart) {
    for (const char* unreadable : {"12/25/2026 10:00:00 AM", "25.12.2026 10:00:00", "", "2026-02-30T10:00:00"}) {
        Stored(unreadable, 4);
        Log::StartCapture();
        Visit({2027, 1, 2, 9, 0, 0});
        EXPECT_TRUE(Log::Contains("cannot be read")) << unreadable;
        Log::StopCapture();
        EXPECT_EQ(Store().GetInt("LevelReward", -1), 0) << unreadable;
        EXPECT_EQ(PanelState(), "Hidden") << unreadable;
    }
    // Another program's number where the text belongs is named as such.
    Store().SetInt("VremeQuit", 5);
    // The capture begins anew here, so the message found below can't come from the loop above.
    Log::StartCapture();
    Visit({2027, 1, 2, 9, 0, 0});
    EXPECT_TRUE(Log::Contains("the stored visit '5' cannot be read (a number, not a date and time)"));
    Log::StopCapture();
    EXPECT_EQ(PanelState(), "Hidden");
}

// Valid days run from 0 to 6, so 7 is the first value above the range and -3 lies below it. The
// damaged number is read as 0, and as the visit falls on the next day the store then holds 1.
TEST_F(Calendar, ADamagedDayNumberCountsAsDayZeroAndSaysSo) {
    for (const int damaged : {42, 7, -3}) {
        Stored("2027-06-03T20:00:00", damaged);
        Log::StartCapture();
        Visit({2027, 6, 4, 9, 0, 0});
        EXPECT_TRUE(Log::Contains("\"LevelReward\" holds " + std::to_string(damaged))) << damaged;
        Log::StopCapture();
        EXPECT_EQ(Store().GetInt("LevelReward"), 1) << damaged;
    }
}

// Stored day 2 and a visit on the next date make this day 3, which is worth 300 coins. The counter
// reaches that in ten steps of 30, and the 70 coins already owned become 370.
TEST_F(Calendar, CollectingCountsTheDaysCoinsUpAndSlidesThePanelOut) {
    Stored("2027-06-03T20:00:00", 2);
    Store().SetInt("MoneyCount", 70);
    Visit({2027, 6, 4, 9, 0, 0});
    game->Seconds(1.0f);  // the panel has landed
    Tap("DailyReward/AnimationHolder/Body/btnCollect");
    // Moves the clock from 09:00 to 09:01, so the stored visit checked below shows that the time
    // was written again after the load.
    Clock::Advance(60);
    // Read every frame of a fixed 1/100 s: each value and when it first showed.
    std::vector<std::string> shown{Coins()};
    std::vector<double> at{Time::GameTime()};
    // The limit of 200 frames, two seconds at this step, ends the loop if the count never reaches
    // 300; ten steps of 0.07 s need about 0.7 s.
    for (int frame = 0; frame < 200 && shown.back() != "300"; ++frame) {
        game->Frames(1, 0.01f);
        // Records a value when it changes, so each time in the list belongs to the first frame
        // that showed it.
        if (Coins() != shown.back()) {
            shown.push_back(Coins());
            at.push_back(Time::GameTime());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"30", "60", "90", "120", "150", "180", "210", "240", "270", "300"}));
    // A step can be seen only on a frame, so the interval may be off by one frame of 0.01 s; the
    // tolerance lies just above that.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.07, 0.011) << shown[i];
    // The coin has flown with the count to the coin display.
    Object* coin = Find("DailyReward/FlyingCoin");
    ASSERT_NE(coin, nullptr);
    // Depth is left out, as the coin and its target need to meet on the screen only.
    EXPECT_LT(Vec2::Distance(coin->Position().XY(), Find("Canvas/CoinDisplay/Coin")->Position().XY()), 0.01f);

    Tap("DailyReward/AnimationHolder/Body/btnCollect");  // a second press does nothing
    // Shortly after the count ends the full sum is still on view and the coin is already gone; the
    // panel starts to leave within the next 0.2 s.
    game->Seconds(0.1f);
    EXPECT_EQ(Coins(), "300");
    EXPECT_FALSE(Panel().FindChild("FlyingCoin")->ActiveSelf());
    EXPECT_EQ(Store().GetString("VremeQuit"), "2027-06-04T09:01:00");
    EXPECT_EQ(PanelState(), "Shown");
    game->Seconds(0.2f);
    EXPECT_EQ(PanelState(), "DailyRewardDeparting");
    EXPECT_EQ(Store().GetInt("MoneyCount"), 370);
    game->Seconds(1.0f);
    EXPECT_EQ(PanelState(), "Hidden");
    // A hidden panel must also stop catching touches, or the screen behind it couldn't be used.
    EXPECT_FALSE(Panel().Get<Group>()->BlocksRaycasts());
}

// The panel goes once, whenever it is sent away: closed during the count, it stays gone and takes
// the flying coin with it.
TEST_F(Calendar, ClosedDuringTheCountThePanelLeavesOnce) {
    Stored("2027-06-03T20:00:00", 2);
    Visit({2027, 6, 4, 9, 0, 0});
    game->Seconds(1.0f);
    Tap("DailyReward/AnimationHolder/Body/btnCollect");
    // Well inside the count, which takes about 0.7 s.
    game->Seconds(0.2f);
    Tap("DailyReward/AnimationHolder/Body/btnClose");
    Tap("DailyReward/AnimationHolder/Body/btnClose");    // it is on its way already
    Tap("DailyReward/AnimationHolder/Body/btnCollect");  // nothing to take while it leaves
    // Begins with the state right after the taps and then adds changes only. A panel that left a
    // second time would show up as another "DailyRewardDeparting" after "Hidden".
    std::vector<std::string> states{PanelState()};
    for (int frame = 0; frame < 150; ++frame) {
        game->Frames(1);
        if (PanelState() != states.back()) states.push_back(PanelState());
        // Checked on each frame, so the coin may not come back even for a moment while the panel
        // slides out.
        EXPECT_FALSE(Panel().FindChild("FlyingCoin")->ActiveSelf()) << frame;
    }
    EXPECT_EQ(states, (std::vector<std::string>{"DailyRewardDeparting", "Hidden"}));
    EXPECT_FALSE(Panel().Get<Group>()->BlocksRaycasts());
}

// What the calendar shows as collected is in the coins, once: on the sixth day too, closed during
// the count, and whatever is pressed afterwards, on this visit or a later one the same day.
struct CreditCase {
    const char* name;
    int storedDay;
    // Without a value the count is left to run to its end and the panel leaves by itself.
    std::optional<float> closeAfter;  // seconds after Collect
    int coins;
};
void PrintTo(const CreditCase& c, std::ostream* out) { *out << c.name; }

// Calendar already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CalendarOnTheTitle : public Calendar, public testing::WithParamInterface<CreditCase> {};

// Runs on the Home screen, where the player's total is shown, so the store and the visible text
// can be compared. Each sum is checked twice, after the collection and again after more presses
// and a second visit that day.
TEST_P(CalendarOnTheTitle, CreditsACollectedRewardOnce) {
    const std::string body = "DailyReward/AnimationHolder/Body/";
    Stored("2027-06-03T20:00:00", GetParam().storedDay);
    Store().SetInt("MoneyCount", 70);
    Store().SetInt("alreadyRated", 1);
    Visit({2027, 6, 4, 9, 0, 0}, "Home");
    game->Seconds(1.0f);
    Tap(body + "btnCollect");
    if (GetParam().closeAfter) {
        game->Seconds(*GetParam().closeAfter);
        Tap(body + "btnClose");
    }
    game->Seconds(2.0f);
    EXPECT_EQ(PanelState(), "Hidden");
    // The expected text is made by the game's own formatter, so the check concerns the amount and
    // not how it is written.
    const std::string total = HomeScene::CoinText(70 + GetParam().coins);
    EXPECT_EQ(Store().GetInt("MoneyCount"), 70 + GetParam().coins);
    EXPECT_EQ(Find("Canvas/Coins/txtCoins")->Get<Text>()->GetText(), total);
    // A count that was cut short need not have brought the panel's counter to the full sum,
    // although the store must hold all of it.
    if (!GetParam().closeAfter) {
        EXPECT_EQ(Coins(), std::to_string(GetParam().coins));
    }
    // Sends the messages to the panel directly, without going through the buttons, so the reward
    // has to be guarded by the panel's own state and not just by buttons being out of reach.
    for (const char* message : {"Collect", "TakeReward"}) Panel().SendMessage(message);
    game->Seconds(1.0f);
    // The statics were reset by this visit, so the reward must be known as taken from what is in
    // the store.
    Visit({2027, 6, 4, 18, 0, 0}, "Home");
    for (const char* message : {"Collect", "TakeReward"}) Panel().SendMessage(message);
    game->Seconds(2.0f);
    EXPECT_EQ(PanelState(), "Hidden");
    EXPECT_EQ(Store().GetInt("MoneyCount"), 70 + GetParam().coins);
    EXPECT_EQ(Find("Canvas/Coins/txtCoins")->Get<Text>()->GetText(), total);
}

// Stored day 2 makes the visit day 3 with 300 coins, and stored day 5 makes it day 6 with 1000.
// Closing 0.2 s into the count must still credit the full 300.
INSTANTIATE_TEST_SUITE_P(Days, CalendarOnTheTitle,
                         testing::Values(CreditCase{"ThirdDay", 2, std::nullopt, 300},
                                         CreditCase{"SixthDay", 5, std::nullopt, 1000},
                                         CreditCase{"ClosedDuringTheCount", 2, 0.2f, 300}),
                         [](const testing::TestParamInfo<CreditCase>& param) { return std::string(param.param.name); });

// Going to the background at 11:00 writes that time, since the app may be ended there without a
// quit. Returning an hour later must leave it alone, so the store still says 11:00 and not 12:00.
TEST_F(Calendar, PausingStoresTheTimeAndComingBackDoesNot) {
    Visit({2027, 3, 1, 10, 0, 0});
    Clock::Advance(3600);
    game->World().SetAppPaused(true);
    EXPECT_EQ(Store().GetString("VremeQuit"), "2027-03-01T11:00:00");
    Clock::Advance(3600);
    game->World().SetAppPaused(false);
    EXPECT_EQ(Store().GetString("VremeQuit"), "2027-03-01T11:00:00");
}

}  // namespace
