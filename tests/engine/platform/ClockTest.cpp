#include <gtest/gtest.h>

#include <ctime>
#include <ostream>

#include "engine/platform/Clock.h"

namespace engine {

// Failures show the time as text rather than as bytes.
inline void PrintTo(const DateTime& t, std::ostream* out) { *out << t.ToText(); }
namespace {

DateTime LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

class ClockTest : public testing::Test {
protected:
    void TearDown() override { Clock::SetNow(std::nullopt); }
};

TEST_F(ClockTest, UnsetReadsTheLocalClock) {
    DateTime before = LocalNow();
    DateTime now = Clock::Now();
    DateTime after = LocalNow();
    EXPECT_FALSE(Clock::IsSet());
    EXPECT_TRUE(now.IsValid());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(ClockTest, SetTimeStandsStillUntilAdvanced) {
    Clock::SetNow(DateTime{2026, 2, 28, 23, 59, 30});
    EXPECT_TRUE(Clock::IsSet());
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 2, 28, 23, 59, 30}));
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 2, 28, 23, 59, 30}));
    Clock::Advance(30);
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 3, 1, 0, 0, 0}));
    Clock::Advance(-86400);
    EXPECT_EQ(Clock::Now(), (DateTime{2026, 2, 28, 0, 0, 0}));
}

TEST_F(ClockTest, ClearingGoesBackToTheRealClockWhichAdvanceLeavesAlone) {
    Clock::SetNow(DateTime{1999, 12, 31, 23, 59, 59});
    Clock::SetNow(std::nullopt);
    Clock::Advance(-10 * 86400);
    DateTime before = LocalNow();
    DateTime now = Clock::Now();
    EXPECT_FALSE(Clock::IsSet());
    EXPECT_LE(before, now);
    EXPECT_LE(now, LocalNow());
}

// The run of the app put on another day: it starts there and keeps the real clock's pace (a run of
// this test takes far less than a minute), Advance still moves it, and SetNow stops it again.
TEST_F(ClockTest, RunFromStartsAtTheGivenTimeAndRunsOn) {
    const DateTime start{2027, 1, 31, 23, 59, 58};
    Clock::RunFrom(start);
    EXPECT_TRUE(Clock::IsSet());
    EXPECT_LE(start, Clock::Now());
    EXPECT_LT(Clock::Now(), start.AddSeconds(60));
    Clock::Advance(86400);
    EXPECT_LE(start.AddDays(1), Clock::Now());
    Clock::SetNow(start);
    EXPECT_EQ(Clock::Now(), start);
}

}  // namespace
}  // namespace engine
