#include <gtest/gtest.h>

#include "game/extras/StringLoggingExtensions.h"

namespace {

using S = StringLoggingExtensions;

TEST(StringLoggingExtensions, EachFunctionWrapsTheMessageInItsTag) {
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        {S::Colored("Saved", Colors::red), "<color=red>Saved</color>"},
        {S::Colored("Saved", Colors::aqua), "<color=aqua>Saved</color>"},
        {S::Colored("Saved", Colors::yellow), "<color=yellow>Saved</color>"},
        {S::Colored("Saved", "#FF7A6B"), "<color=#FF7A6B>Saved</color>"},
        {S::Colored("Saved", "darkblue"), "<color=darkblue>Saved</color>"},
        {S::Sized("Big", 42), "<size=42>Big</size>"},
        {S::Sized("Small", -3), "<size=-3>Small</size>"},
        {S::Bold(""), "<b></b>"},
        {S::Bold("Room 1"), "<b>Room 1</b>"},
        {S::Italics("hint"), "<i>hint</i>"},
        {S::Bold(S::Italics("both")), "<b><i>both</i></b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(StringLoggingExtensions, ColourNamesFollowTheEnumeration) {
    EXPECT_EQ(static_cast<int>(Colors::aqua), 0);
    EXPECT_EQ(static_cast<int>(Colors::lightblue), 9);
    EXPECT_EQ(static_cast<int>(Colors::yellow), 20);
    EXPECT_EQ(S::Name(Colors::lightblue), "lightblue");
    EXPECT_EQ(S::Name(Colors::teal), "teal");
    EXPECT_EQ(S::Name(static_cast<Colors>(21)), "");
}

}  // namespace
