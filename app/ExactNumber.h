#pragma once
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

// Numbers as the command line and the replays write them: read exactly (the whole text, nothing
// around it, a float finite) and written so they read back as the very same number, so a replayed
// run steps and touches exactly as the recorded one did.

template <class T>
bool ReadNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// The shortest text that reads back as the same float, or double.
template <class T>
std::string FloatText(T value) {
    static_assert(std::is_floating_point_v<T>);
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}
