/*
 * Checks how markup is split into spans of text that each carry a full style. Parsing starts from
 * a base style, and a tag changes only its own part of it for the text it encloses. A tag that is
 * unknown, unclosed, wrongly crossed or given a bad value is not dropped but stays in the text as
 * written. Plain text and colour parsing are checked separately.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RichText.h"

namespace engine {

// Lets a failed comparison print its spans in readable form. It stands outside the unnamed
// namespace, beside TextSpan, so that gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const TextSpan& s) {
    return out << "{\"" << s.text << "\" size " << s.style.size << (s.style.bold ? " b" : "")
               << (s.style.italic ? " i" : "") << " rgba(" << s.style.color.r << ", " << s.style.color.g << ", "
               << s.style.color.b << ", " << s.style.color.a << ")}";
}

namespace {

const TextStyle kBase{{0.2f, 0.2f, 0.2f, 1}, 30, false, false};

// Leaving out the colour states that the span inherits the base colour.
TextStyle With(float size, bool bold, bool italic, Color color = kBase.color) { return {color, size, bold, italic}; }

struct ParseCase {
    const char* name;
    const char* markup;
    std::vector<TextSpan> spans;
};

TEST(RichTextTest, ParseTable) {
    const Color red{1, 0, 0, 1};
    const Color teal{0x12 / 255.0f, 0xab / 255.0f, 0xcd / 255.0f, 1};
    // In the crossed row, the b close arrives while i is the innermost open tag, so it becomes
    // text inside the italic span. That leaves the b tag without a close, and it is shown as text
    // too.
    const ParseCase cases[] = {
        {"plain", "Tidy the room", {{"Tidy the room", kBase}}},
        {"bold word", "a <b>big</b> task", {{"a ", kBase}, {"big", With(30, true, false)}, {" task", kBase}}},
        {"hex colour", "<color=#12ABCD>sea</color>", {{"sea", With(30, false, false, teal)}}},
        {"named colour with alpha of the base", "<color=red>hot</color>", {{"hot", With(30, false, false, red)}}},
        {"size", "x<size=48>y</size>z", {{"x", kBase}, {"y", With(48, false, false)}, {"z", kBase}}},
        {"nested",
         "<b>B<i>BI<color=red>R</color></i></b>!",
         {{"B", With(30, true, false)}, {"BI", With(30, true, true)}, {"R", With(30, true, true, red)}, {"!", kBase}}},
        {"unknown tag shown", "<u>under</u>", {{"<u>under</u>", kBase}}},
        {"unclosed tag shown", "<b>never closed", {{"<b>never closed", kBase}}},
        {"stray close shown", "a</b>b", {{"a</b>b", kBase}}},
        {"crossed tags: the inner close is shown",
         "<b><i>x</b></i>",
         {{"<b>", kBase}, {"x</b>", With(30, false, true)}}},
        {"bad colour shown", "<color=#12>x</color>", {{"<color=#12>x</color>", kBase}}},
        {"bad size shown", "<size=big>x</size>", {{"<size=big>x</size>", kBase}}},
        {"lone angle brackets", "3 < 4 > 2", {{"3 < 4 > 2", kBase}}},
        {"quoted value", "<size=\"20\">s</size>", {{"s", With(20, false, false)}}},
        {"empty", "", {}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(RichText::Parse(c.markup, kBase), c.spans) << c.name;
    }
}

TEST(RichTextTest, ColourTagsKeepTheTextsFade) {
    TextStyle faded = kBase;
    faded.color.a = 0.5f;
    const std::vector<TextSpan> spans = RichText::Parse("<color=#FF000080>x</color>", faded);
    ASSERT_EQ(spans.size(), 1u);
    // The tag's alpha multiplies the text's own instead of replacing it: 0x80 is 128, so 0.5 * 128
    // / 255 is about 0.25.
    EXPECT_NEAR(spans[0].style.color.a, 0.5f * 128 / 255.0f, 1e-4f);
}

TEST(RichTextTest, PlainKeepsMarkupAsText) {
    EXPECT_EQ(RichText::Plain("<b>x</b>", kBase), (std::vector<TextSpan>{{"<b>x</b>", kBase}}));
}

TEST(RichTextTest, ParseColor) {
    EXPECT_EQ(RichText::ParseColor("#FFFFFF"), (Color{1, 1, 1, 1}));
    // All channels zero is still a valid colour and must not be mistaken for a failed parse.
    EXPECT_EQ(RichText::ParseColor("#00000000"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(RichText::ParseColor("white"), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor("#FFF"));
    // A name has to match as a whole; starting with a known one is not enough.
    EXPECT_FALSE(RichText::ParseColor("reddish"));
    EXPECT_FALSE(RichText::ParseColor(""));
}

}  // namespace
}  // namespace engine
