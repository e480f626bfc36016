#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and wall-clock time to the second, with no time zone: what the player's clock shows.
// The arithmetic is calendar math in which every day has 86400 seconds, so a daylight-saving change
// moves nothing. Fields compare in declaration order, which is time order for valid values.
struct DateTime {
    int year = 1970;  // 1 to 9999
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to the month's length
    int hour = 0;     // 0 to 23
    int minute = 0;   // 0 to 59
    int second = 0;   // 0 to 59

    bool IsValid() const;
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1 to 12

    // ISO 8601 in every locale: "2026-12-23T13:12:09".
    std::string ToText() const;
    // Exactly ToText's form, optionally with a fraction of a second (dropped). Anything else, a zone
    // suffix included (it would be read as local time), and any impossible date or time gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    // The rest needs a valid value (asserted).
    int64_t DaysSinceEpoch() const;  // the date's days since 1970-01-01; the time of day plays no part
    int64_t SecondsSinceEpoch() const;
    static DateTime FromSecondsSinceEpoch(int64_t seconds);
    static int64_t DaysBetween(const DateTime& from, const DateTime& to);  // calendar days, to minus from
    static int64_t SecondsBetween(const DateTime& from, const DateTime& to);
    DateTime AddDays(int64_t days) const;  // keeps the time of day
    DateTime AddSeconds(int64_t seconds) const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend std::strong_ordering operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace engine
