#pragma once
// Names for the cases of parameterised tests, so each one can be rerun by name (ctest -R, or
// --gtest_filter) and keeps that name from build to build.
#include <cctype>
#include <string>
#include <string_view>

namespace testnames {

// "row 2: field 'key'" becomes "Row2FieldKey": the words run together, each with a capital, and
// nothing but letters and digits, at most maxLength of them.
inline std::string Words(std::string_view text, size_t maxLength = 60) {
    std::string out;
    bool wordStart = true;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStart = true;
            continue;
        }
        if (out.size() == maxLength) break;
        out += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return out.empty() ? "Case" : out;
}

// For tables whose texts may repeat: the words, then the case's place in the table.
inline std::string Numbered(std::string_view text, size_t index) {
    return Words(text, 48) + "_" + std::to_string(index);
}

}  // namespace testnames
