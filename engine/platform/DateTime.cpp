#include "engine/platform/DateTime.h"

#include <cassert>
#include <chrono>
#include <cstdio>

namespace engine {
namespace {

namespace chrono = std::chrono;
constexpr int64_t kSecondsPerDay = 86400;

chrono::year_month_day Date(const DateTime& t) {
    return chrono::year{t.year} / chrono::month{static_cast<unsigned>(t.month)} /
           chrono::day{static_cast<unsigned>(t.day)};
}

// Reads count ASCII digits at text[at]; -1 when any of them is not a digit.
int Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    auto last = chrono::year{year} / chrono::month{static_cast<unsigned>(month)} / chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string DateTime::ToText() const {
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < kShape.size()) return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != 'd' && text[i] != kShape[i]) return std::nullopt;
    }
    std::string_view fraction = text.substr(kShape.size());
    if (!fraction.empty()) {
        // Up to nanoseconds; a lone dot is not a fraction.
        if (fraction[0] != '.' || fraction.size() < 2 || fraction.size() > 10) return std::nullopt;
        if (Digits(fraction, 1, fraction.size() - 1) < 0) return std::nullopt;
    }
    DateTime t{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
               Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
    if (!t.IsValid()) return std::nullopt;
    return t;
}

int64_t DateTime::DaysSinceEpoch() const {
    assert(IsValid());
    return chrono::sys_days{Date(*this)}.time_since_epoch().count();
}

int64_t DateTime::SecondsSinceEpoch() const {
    return DaysSinceEpoch() * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSecondsSinceEpoch(int64_t seconds) {
    // Floor division, so times before 1970 fall on the right day.
    int64_t days = seconds / kSecondsPerDay;
    if (seconds % kSecondsPerDay < 0) --days;
    int64_t ofDay = seconds - days * kSecondsPerDay;
    chrono::year_month_day date{chrono::sys_days{chrono::days{days}}};
    DateTime t{static_cast<int>(date.year()),
               static_cast<int>(static_cast<unsigned>(date.month())),
               static_cast<int>(static_cast<unsigned>(date.day())),
               static_cast<int>(ofDay / 3600),
               static_cast<int>(ofDay / 60 % 60),
               static_cast<int>(ofDay % 60)};
    assert(t.IsValid());
    return t;
}

int64_t DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
    return to.DaysSinceEpoch() - from.DaysSinceEpoch();
}

int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
    return to.SecondsSinceEpoch() - from.SecondsSinceEpoch();
}

DateTime DateTime::AddDays(int64_t days) const { return AddSeconds(days * kSecondsPerDay); }

DateTime DateTime::AddSeconds(int64_t seconds) const { return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds); }

}  // namespace engine
