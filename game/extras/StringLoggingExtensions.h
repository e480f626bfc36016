#pragma once
#include <string>
#include <string_view>

// The colour names the rich-text tags of the log console and of text elements understand.
enum class Colors {
    aqua,
    black,
    blue,
    brown,
    cyan,
    darkblue,
    fuchsia,
    green,
    grey,
    lightblue,
    lime,
    magenta,
    maroon,
    navy,
    olive,
    purple,
    red,
    silver,
    teal,
    white,
    yellow,
};

// Decorations for log lines and texts: each wraps the message in one rich-text tag.
class StringLoggingExtensions {
public:
    static std::string Colored(std::string_view message, Colors color);
    // colorCode is a colour name or a hex code such as "#FF7A6B".
    static std::string Colored(std::string_view message, std::string_view colorCode);
    static std::string Sized(std::string_view message, int size);
    static std::string Bold(std::string_view message);
    static std::string Italics(std::string_view message);
    // The name written into the tag; "" for a value outside the enumeration.
    static std::string_view Name(Colors color);
};
