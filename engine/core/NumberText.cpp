#include "engine/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <type_traits>

namespace engine {

namespace {

std::string Text(double value, int digits) {
    std::ostringstream out;
    out.precision(digits);
    out << value;
    return out.str();
}

}  // namespace

std::string NumberText(double value) { return Text(value, 15); }

std::string NumberText(float value) { return Text(value, 7); }

namespace {

template <class T>
bool ParseWithStrto(std::string_view text, T& out) {
    // strtof also takes what from_chars refuses: leading space, a '+', a "0x" prefix.
    const std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits.empty()) return false;
    const int first = std::tolower(static_cast<unsigned char>(digits[0]));
    if (!std::isdigit(first) && first != '.' && first != 'i' && first != 'n') return false;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const T value = std::is_same_v<T, float> ? std::strtof(copy.c_str(), &end) : std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

template <class T>
bool ParseFromChars(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars)
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    return ParseWithStrto(text, out);
#endif
}

}  // namespace

bool ParseFloat(std::string_view text, float& out) { return ParseFromChars(text, out); }

bool ParseFloatWithStrtof(std::string_view text, float& out) { return ParseWithStrto(text, out); }

bool ParseDouble(std::string_view text, double& out) { return ParseFromChars(text, out); }

bool ParseDoubleWithStrtod(std::string_view text, double& out) { return ParseWithStrto(text, out); }

}  // namespace engine
