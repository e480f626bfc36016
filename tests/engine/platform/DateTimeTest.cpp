/*
 * Pins down the calendar arithmetic and the text form of DateTime, mostly with tables of cases run
 * in a loop. Parsing is checked together with ToText as a round trip, and adding seconds together
 * with SecondsBetween as its inverse, so the two halves of each pair have to agree. Days are
 * counted from 1 January 1970 and go negative before it. There is no time zone or daylight saving
 * in these results, so a day is a plain 86400 seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

// Failures show the time as text rather than as bytes.
inline void PrintTo(const DateTime& t, std::ostream* out) { *out << t.ToText(); }
namespace {

// One input for Parse and its expected result, where nullopt means that the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<DateTime> want;
};

// The accepted form is YYYY-MM-DDTHH:MM:SS with fixed field widths and an optional fraction. The
// cases accept one and nine fraction digits and refuse a bare point and ten digits. Zone suffixes,
// surrounding spaces, signs and a lower-case t are refused as well, and so is a well-formed date
// that the calendar does not have.
TEST(DateTimeTest, ParseAcceptsOnlyRealTimesInTheOneForm) {
    const std::vector<ParseCase> cases = {
        {"2026-12-23T13:12:09", DateTime{2026, 12, 23, 13, 12, 9}},
        {"0001-01-01T00:00:00", DateTime{1, 1, 1, 0, 0, 0}},
        {"9999-12-31T23:59:59", DateTime{9999, 12, 31, 23, 59, 59}},
        {"2024-02-29T08:00:00", DateTime{2024, 2, 29, 8, 0, 0}},  // leap year
        {"2000-02-29T08:00:00", DateTime{2000, 2, 29, 8, 0, 0}},  // divisible by 400: leap
        {"2026-04-30T00:00:00", DateTime{2026, 4, 30, 0, 0, 0}},
        {"2026-12-23T13:12:09.5", DateTime{2026, 12, 23, 13, 12, 9}},  // fraction dropped, not rounded
        {"2026-12-23T13:12:09.999999999", DateTime{2026, 12, 23, 13, 12, 9}},
        {"2023-02-29T08:00:00", std::nullopt},  // not a leap year
        {"1900-02-29T08:00:00", std::nullopt},  // a century not divisible by 400
        {"2024-02-30T08:00:00", std::nullopt},
        {"2026-04-31T00:00:00", std::nullopt},
        {"2026-13-01T00:00:00", std::nullopt},
        {"2026-00-10T00:00:00", std::nullopt},
        {"2026-01-00T00:00:00", std::nullopt},
        {"0000-01-01T00:00:00", std::nullopt},
        {"2026-12-23T24:00:00", std::nullopt},
        {"2026-12-23T13:60:00", std::nullopt},
        {"2026-12-23T13:12:60", std::nullopt},  // no leap seconds
        {"", std::nullopt},
        {"2026-12-23", std::nullopt},
        {"2026-12-23T13:12", std::nullopt},
        {"2026-12-23 13:12:09", std::nullopt},
        {"2026-12-23t13:12:09", std::nullopt},
        {"2026-12-23T13:12:09Z", std::nullopt},
        {"2026-12-23T13:12:09+01:00", std::nullopt},
        {"2026-12-23T13:12:09.", std::nullopt},
        {"2026-12-23T13:12:09.1234567890", std::nullopt},
        {"2026-12-23T13:12:09.5x", std::nullopt},
        {"2026-12-23T13:12:9", std::nullopt},
        {"26-12-23T13:12:09", std::nullopt},
        {"+2026-12-23T13:12:09", std::nullopt},
        {"-026-12-23T13:12:09", std::nullopt},
        {"2026-1a-23T13:12:09", std::nullopt},
        {" 2026-12-23T13:12:09", std::nullopt},
        {"2026-12-23T13:12:09 ", std::nullopt},
        {"2026/12/23T13:12:09", std::nullopt},
        {"23.12.2026 13:12:09", std::nullopt},  // a culture's own date-and-time text
        {"12/23/2026 1:12:09 PM", std::nullopt},
        {"\xEF\xBC\x92"
         "026-12-23T13:12:09",
         std::nullopt},  // a full-width digit
    };
    for (const ParseCase& c : cases) {
        // Adds the input text to a failure message, since the loop gives the same source line for
        // each case.
        SCOPED_TRACE(c.text);
        std::optional<DateTime> got = DateTime::Parse(c.text);
        // This must be an ASSERT: if only one side held a value, the code below would dereference
        // an empty optional. A mismatch here ends the whole test, so later cases are not run.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (!got) continue;
        EXPECT_EQ(*got, *c.want);
        // Compares two optionals, so a second parse that fails also shows up as a difference. For
        // the inputs with a fraction, the text written back no longer has one, and the result
        // still matches.
        EXPECT_EQ(DateTime::Parse(got->ToText()), got) << "round trip";
    }
}

TEST(DateTimeTest, ToTextPadsEveryField) {
    // The year is padded to four digits and the other fields to two, which Parse needs, as it
    // refuses "26-12-23T13:12:09" and a one-digit second.
    EXPECT_EQ((DateTime{7, 2, 3, 4, 5, 6}).ToText(), "0007-02-03T04:05:06");
    EXPECT_EQ((DateTime{2026, 12, 23, 13, 12, 9}).ToText(), "2026-12-23T13:12:09");
}

TEST(DateTimeTest, DaysInMonthKnowsLeapYears) {
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // 2100 is divisible by 100 but not by 400, so February has 28 days, while 2000 below is
    // divisible by 400 and has 29.
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
    // A month past December gives 0 rather than a wrapped or clamped month, so a day of 1 or more
    // is too large for it.
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
}

TEST(DateTimeTest, EpochAnchors) {
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}).DaysSinceEpoch(), 0);
    // One second before the epoch already belongs to day -1. Division that rounds toward zero
    // would give day 0 here.
    EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59}).DaysSinceEpoch(), -1);
    // 1 January 2000 is day 10957, and January's 31 days plus the 29 of a leap February make
    // 11017.
    EXPECT_EQ((DateTime{2000, 3, 1, 12, 0, 0}).DaysSinceEpoch(), 11017);
    EXPECT_EQ((DateTime{2026, 12, 23, 13, 12, 9}).DaysSinceEpoch(), 20810);
    // 20810 days of 86400 seconds are 1797984000, and 13:12:09 adds 47529.
    EXPECT_EQ((DateTime{2026, 12, 23, 13, 12, 9}).SecondsSinceEpoch(), 1798031529);
    // The smallest time that Parse accepts is far outside 32 bits, so the count of seconds needs a
    // 64-bit type.
    EXPECT_EQ((DateTime{1, 1, 1, 0, 0, 0}).SecondsSinceEpoch(), -62135596800);
    EXPECT_EQ(DateTime::FromSecondsSinceEpoch(-62135596800), (DateTime{1, 1, 1, 0, 0, 0}));
    // The way back must round down too: -1 is day -1 at second 86399, not day 0 with a negative
    // time.
    EXPECT_EQ(DateTime::FromSecondsSinceEpoch(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
    EXPECT_EQ(DateTime::FromSecondsSinceEpoch(1798031529), (DateTime{2026, 12, 23, 13, 12, 9}));
}

// Two times and the signed number of midnights crossed on the way from the first to the second.
struct DaysCase {
    DateTime from;
    DateTime to;
    int64_t days;
};

// Calendar days, not 24-hour periods: one second before midnight to midnight is a day.
TEST(DateTimeTest, DaysBetweenCountsCalendarDays) {
    // The month ends come in pairs that differ in the leap rule: 28 February to 1 March is 2 days
    // in 2024 and 2000, but 1 day in 2023 and 2100. From 31 January to 1 March 2026 it is
    // February's 28 days plus 1, so 29. The last case spans the whole range of years.
    const std::vector<DaysCase> cases = {
        {{2026, 12, 31, 23, 0, 0}, {2027, 1, 1, 1, 0, 0}, 1},   {{2026, 3, 10, 23, 59, 59}, {2026, 3, 11, 0, 0, 0}, 1},
        {{2026, 3, 10, 0, 0, 0}, {2026, 3, 10, 23, 59, 59}, 0}, {{2026, 3, 11, 0, 0, 0}, {2026, 3, 10, 23, 59, 59}, -1},
        {{2026, 4, 30, 12, 0, 0}, {2026, 5, 1, 12, 0, 0}, 1},   {{2026, 4, 29, 12, 0, 0}, {2026, 5, 1, 12, 0, 0}, 2},
        {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}, 2},   {{2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 1},
        {{2100, 2, 28, 12, 0, 0}, {2100, 3, 1, 12, 0, 0}, 1},   {{2000, 2, 28, 12, 0, 0}, {2000, 3, 1, 12, 0, 0}, 2},
        {{2026, 1, 31, 12, 0, 0}, {2026, 3, 1, 12, 0, 0}, 29},  {{2024, 1, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}, 366},
        {{2025, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}, 365},    {{1969, 12, 31, 12, 0, 0}, {1970, 1, 1, 12, 0, 0}, 1},
        {{1, 1, 1, 0, 0, 0}, {9999, 12, 31, 0, 0, 0}, 3652058},
    };
    for (const DaysCase& c : cases) {
        SCOPED_TRACE(c.from.ToText() + " to " + c.to.ToText());
        EXPECT_EQ(DateTime::DaysBetween(c.from, c.to), c.days);
        // Swapping the ends must flip the sign and nothing else, whatever the times of day are.
        EXPECT_EQ(DateTime::DaysBetween(c.to, c.from), -c.days);
    }
}

// A start, a signed number of seconds and the time that the sum must give.
struct AddCase {
    DateTime start;
    int64_t seconds;
    DateTime want;
};

// The steps carry through minute, hour, day, month and year in one go, forwards and backwards. For
// example, -86401 from the epoch is one full day and one second back, which lands on 30 December
// at 23:59:59.
TEST(DateTimeTest, AddSecondsCrossesEveryBoundaryAndSecondsBetweenUndoesIt) {
    const std::vector<AddCase> cases = {
        {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
        {{2027, 1, 1, 0, 0, 0}, -1, {2026, 12, 31, 23, 59, 59}},
        {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
        {{2026, 4, 30, 23, 30, 0}, 1800, {2026, 5, 1, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, 59 * 60 + 59, {2026, 1, 1, 0, 59, 59}},
        {{1970, 1, 1, 0, 0, 0}, -1, {1969, 12, 31, 23, 59, 59}},
        {{1970, 1, 1, 0, 0, 0}, -86401, {1969, 12, 30, 23, 59, 59}},
        // A spring-forward night in Europe is a plain 24 hours here.
        {{2026, 3, 28, 12, 0, 0}, 86400, {2026, 3, 29, 12, 0, 0}},
        {{2026, 12, 23, 13, 12, 9}, 0, {2026, 12, 23, 13, 12, 9}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.start.ToText() + " + " + std::to_string(c.seconds));
        EXPECT_EQ(c.start.AddSeconds(c.seconds), c.want);
        // The same row read the other way: the distance from start to the expected time is the
        // number that was added.
        EXPECT_EQ(DateTime::SecondsBetween(c.start, c.want), c.seconds);
    }
}

TEST(DateTimeTest, AddDaysKeepsTheTimeOfDay) {
    const DateTime start{2024, 3, 1, 13, 12, 9};
    EXPECT_EQ(start.AddDays(-1), (DateTime{2024, 2, 29, 13, 12, 9}));
    // 365 days suffice for a full year here because 29 February 2024 lies before the start. Going
    // back over it, as the next line does, takes 366.
    EXPECT_EQ(start.AddDays(365), (DateTime{2025, 3, 1, 13, 12, 9}));
    EXPECT_EQ(start.AddDays(-366), (DateTime{2023, 3, 1, 13, 12, 9}));  // the year held 29 February
    // The 31 days of March and the 30 of April lead from 1 March to 1 May.
    EXPECT_EQ(start.AddDays(31 + 30), (DateTime{2024, 5, 1, 13, 12, 9}));
}

TEST(DateTimeTest, OrderIsTimeOrder) {
    // Ascending; neighbours differ in one field, and a later field never outweighs an earlier one.
    const std::vector<DateTime> ascending = {
        {2025, 12, 31, 23, 59, 59}, {2026, 1, 1, 0, 0, 0},     {2026, 1, 1, 0, 0, 1},   {2026, 1, 1, 0, 1, 0},
        {2026, 1, 1, 1, 0, 0},      {2026, 1, 2, 0, 0, 0},     {2026, 1, 31, 23, 0, 0}, {2026, 2, 1, 0, 0, 0},
        {2026, 10, 1, 0, 0, 0},     {2026, 12, 23, 13, 12, 9},
    };
    // Compares each pair in both directions and each time with itself, so the order must also be
    // strict: no time is less than itself.
    for (size_t i = 0; i < ascending.size(); ++i) {
        for (size_t j = 0; j < ascending.size(); ++j) {
            SCOPED_TRACE(ascending[i].ToText() + " vs " + ascending[j].ToText());
            EXPECT_EQ(ascending[i] < ascending[j], i < j);
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
            // Comparing field by field must give the same answer as comparing the seconds since
            // the epoch.
            EXPECT_EQ(ascending[i] < ascending[j], ascending[i].SecondsSinceEpoch() < ascending[j].SecondsSinceEpoch());
        }
    }
}

}  // namespace
}  // namespace engine
