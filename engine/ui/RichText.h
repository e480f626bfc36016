#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a piece of text is drawn. size is in design pixels.
struct TextStyle {
    Color color;
    float size = 32;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// A run of text in one style.
struct TextSpan {
    std::string text;
    TextStyle style;
    bool operator==(const TextSpan&) const = default;
};

// Markup inside a text: <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA, or a name such as red) and
// <size=N>, each closed by its </tag>, nested properly. A tag that is not understood, a closing tag
// that does not close the innermost open one, and an opening tag never closed are shown as they are.
class RichText {
public:
    static std::vector<TextSpan> Parse(std::string_view text, const TextStyle& base);
    // The whole text in the base style, for texts with markup switched off.
    static std::vector<TextSpan> Plain(std::string_view text, const TextStyle& base);
    // "#RRGGBB", "#RRGGBBAA" or a colour name; nothing when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
