#pragma once
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/NumberText.h"

// Numbers as the command line and the replays write them: read exactly (the whole text, nothing
// around it, a float finite) and written so they read back as the very same number, so a replayed
// run steps and touches exactly as the recorded one did.

template <class T>
bool ReadNumber(std::string_view text, T& out) {
    if constexpr (std::is_same_v<T, float>) {
        T value = 0;
        if (!engine::ParseFloat(text, value) || !std::isfinite(value)) return false;
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        T value = 0;
        if (!engine::ParseDouble(text, value) || !std::isfinite(value)) return false;
        out = value;
        return true;
    } else {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// Text that reads back as the same float, or double: the shortest such where the standard library
// can write it, else enough digits for any (9 for a float, 17 for a double).
template <class T>
std::string FloatText(T value) {
    static_assert(std::is_floating_point_v<T>);
    char text[40];
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
#else
    std::snprintf(text, sizeof text, "%.*g", std::is_same_v<T, float> ? 9 : 17, static_cast<double>(value));
    return text;
#endif
}
