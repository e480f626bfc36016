#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/TextSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

class TextTest : public UiTest {
protected:
    void SetUp() override {
        assets.InstallFont("Game-Bold");
        StartWorld(960, 540);
    }
    Text* AddText(const std::string& text, Vec2 size, float fontSize = 40) {
        auto* t = AddRect("Label", size)->object().AddBehaviour<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetColor({1, 1, 1, 1});
        return t;
    }
    // The screen pixels that pass the test, with their bounding box.
    PixelBox Lit(const std::function<bool(const Rgba&)>& test = [](const Rgba& c) {
        return c.r + c.g + c.b > 300;
    }) const {
        PixelBox box;
        for (int y = 0; y < frame->h; ++y) {
            const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
            for (int x = 0; x < frame->w; ++x) {
                const Uint8* p = row + x * 4;
                if ((p[0] | p[1] | p[2]) == 0 || !test({p[0], p[1], p[2], p[3]})) continue;
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
        }
        return box;
    }
};

TEST_F(TextTest, DrawsGlyphsInsideItsRectangleInItsColour) {
    Text* text = AddText("Tidy", {400, 100});
    Draw();
    const PixelBox box = Lit();
    ASSERT_FALSE(box.Empty());
    const Vec2 topLeft = ScreenOfDesign({-200, 50});
    const Vec2 bottomRight = ScreenOfDesign({200, -50});
    EXPECT_GE(box.left, topLeft.x - 1);
    EXPECT_GE(box.top, topLeft.y - 1);
    EXPECT_LE(box.right, bottomRight.x + 1);
    EXPECT_LE(box.bottom, bottomRight.y + 1);
    // Upper-left alignment: the glyphs start at the left edge and the top.
    EXPECT_LT(box.left - topLeft.x, 6);
    EXPECT_LT(box.top - topLeft.y, 12);
    EXPECT_GT(Lit([](const Rgba& c) { return c == kWhite; }).count, 20) << "solid white glyph cores";

    text->SetColor({1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Lit().Empty());
    EXPECT_GT(Lit([](const Rgba& c) { return c.r > 200 && c.g < 40 && c.b < 40; }).count, 20);
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
    Text* text = AddText("Tidy", {600, 300});
    const auto boxFor = [&](Alignment alignment) {
        text->SetAlignment(alignment);
        Draw();
        return Lit();
    };
    const PixelBox upperLeft = boxFor(Alignment::UpperLeft);
    const PixelBox middleCenter = boxFor(Alignment::MiddleCenter);
    const PixelBox lowerRight = boxFor(Alignment::LowerRight);
    const Vec2 centre = ScreenOfDesign({0, 0});
    EXPECT_NEAR((middleCenter.left + middleCenter.right) / 2.0f, centre.x, 3);
    EXPECT_NEAR((middleCenter.top + middleCenter.bottom) / 2.0f, centre.y, 6);
    EXPECT_NEAR(lowerRight.right, ScreenOfDesign({300, 0}).x, 4);
    EXPECT_GT(lowerRight.bottom, ScreenOfDesign({0, -150}).y - 12);
    EXPECT_EQ(upperLeft.Width(), lowerRight.Width());
    EXPECT_LT(upperLeft.left, middleCenter.left);
}

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
    Text* text = AddText("one two three four five six", {220, 400});
    const Vec2 wrapped = text->PreferredSize();
    text->SetWrap(false);
    const Vec2 single = text->PreferredSize();
    EXPECT_GT(single.x, 220);
    EXPECT_LE(wrapped.x, 220);
    EXPECT_GT(wrapped.y, 2.5f * single.y);
    // A newline always breaks.
    text->SetText("one\ntwo");
    EXPECT_NEAR(text->PreferredSize().y, 2 * single.y, 1);
}

// A text that names an id shows the table's text and follows a change of tables at once; a text
// set by hand then stands on its own.
TEST_F(TextTest, AKeyShowsTheTablesTextInTheLanguageOfTheMoment) {
    const nlohmann::json english = {{"play", "Play"}};
    Strings::Use("en", english, english);
    Text* text = AddText("", {400, 100});
    text->SetTextKey("play");
    EXPECT_EQ(text->GetText(), "Play");
    const float englishWidth = text->PreferredSize().x;
    Strings::Use("de", {{"play", "Spielen"}}, english);
    EXPECT_EQ(text->GetText(), "Spielen");
    EXPECT_GT(text->PreferredSize().x, englishWidth);
    text->SetText("9");
    Strings::Use("en", english, english);
    EXPECT_EQ(text->GetText(), "9");
    Strings::Reset();
}

// A word too wide for its box shrinks with best fit until it fits, as a sentence does.
TEST_F(TextTest, BestFitShrinksAWordWiderThanItsBox) {
    Text* text = AddText("Unbreakable", {120, 200}, 60);
    text->SetBestFit(true, 10, 60);
    EXPECT_LT(text->ShownFontSize(), 60);
    EXPECT_FALSE(text->LaidOut().overflowsWidth);
}

// A wrap that would leave a paragraph's last word alone takes the word before down with it; where
// that cannot be (the two do not fit on a line, or the line before holds one word) the word stays
// alone and the layout says so.
TEST_F(TextTest, TheLastWordOfAParagraphIsNotLeftAlone) {
    Text* text = AddText("one two three four", {2000, 400});
    const float firstFour = text->PreferredSize().x;
    text->SetText("one two three four five six");
    const float all = text->PreferredSize().x;
    // Wide enough for all but the last word: greedy wrapping would leave "six" alone.
    text->object().Get<RectTransform>()->SetSizeDelta({all - 20, 400});
    EXPECT_EQ(text->LaidOut().lines, 2);
    EXPECT_TRUE(text->LaidOut().orphans.empty());
    EXPECT_NEAR(text->PreferredSize().x, firstFour, 1) << "\"five six\" share the last line";

    text->SetText("one two\nthree");  // a newline's line is the writer's choice: only wraps are mended
    EXPECT_TRUE(text->LaidOut().orphans.empty());
    EXPECT_EQ(text->LaidOut().lines, 2);
    text->SetText("unbreakable wordiness");
    text->object().Get<RectTransform>()->SetSizeDelta({text->PreferredSize().x * 0.7f, 400});
    EXPECT_EQ(text->LaidOut().orphans, (std::vector<std::string>{"wordiness"}));
}

TEST_F(TextTest, LineBreaksDoNotChangeWhileTheTextIsScaled) {
    Text* text = AddText("one two three four five six seven", {300, 400}, 37);
    const Vec2 full = text->PreferredSize();
    for (float scale : {0.05f, 0.3f, 0.77f, 1.6f}) {
        text->object().SetLocalScale({scale, scale, 1});
        EXPECT_EQ(text->PreferredSize(), full) << scale;
    }
}

TEST_F(TextTest, RichTextColoursItsWords) {
    AddText("<color=#FF0000>RRRR</color> <color=#0000FF>BBBB</color>", {800, 100});
    Draw();
    const PixelBox red = Lit([](const Rgba& c) { return c.r > 200 && c.g < 40 && c.b < 40; });
    const PixelBox blue = Lit([](const Rgba& c) { return c.b > 200 && c.r < 40 && c.g < 40; });
    ASSERT_FALSE(red.Empty());
    ASSERT_FALSE(blue.Empty());
    EXPECT_LT(red.right, blue.left);
}

TEST_F(TextTest, BiggerSizeTagsShareTheBaseline) {
    AddText("<color=#FF0000>x</color><size=80>X</size>", {800, 200});
    Draw();
    const PixelBox small = Lit([](const Rgba& c) { return c.r > 150 && c.g < 60; });
    const PixelBox big = Lit([](const Rgba& c) { return c.r > 150 && c.g > 150; });
    ASSERT_FALSE(small.Empty());
    ASSERT_FALSE(big.Empty());
    EXPECT_GT(big.Height(), 1.6f * small.Height());
    EXPECT_NEAR(small.bottom, big.bottom, 1) << "both stand on one baseline";
    EXPECT_LT(small.right, big.left);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* text = AddText("A fairly long sentence that must shrink to fit", {300, 60});
    text->SetBestFit(true, 8, 60);
    const float shown = text->ShownFontSize();
    EXPECT_LT(shown, 40);
    EXPECT_GE(shown, 8);
    EXPECT_LE(text->PreferredSize().y, 60.5f);
    // One size more would not fit.
    text->SetBestFit(false);
    text->SetFontSize(shown + 1);
    EXPECT_GT(text->PreferredSize().y, 60.5f);

    text->SetText("Hi");
    text->SetBestFit(true, 8, 50);
    EXPECT_FLOAT_EQ(text->ShownFontSize(), 50);
}

TEST_F(TextTest, RasterisedAtTheScreensPixelSizeAndScaledWithTheCanvas) {
    AddText("Tidy", {400, 100});
    std::vector<DrawCommand> small;
    RenderSystem::CollectDrawCommands(*world, small);
    ASSERT_EQ(small.size(), 1u);
    const int smallHeight = small[0].texture->Height();
    Draw();
    const PixelBox smallBox = Lit();

    // The same text on a screen twice as tall.
    world.reset();
    target.reset();
    StartWorld(1920, 1080);
    AddText("Tidy", {400, 100});
    std::vector<DrawCommand> large;
    RenderSystem::CollectDrawCommands(*world, large);
    Draw();
    const PixelBox largeBox = Lit();

    ASSERT_EQ(large.size(), 1u);
    EXPECT_NEAR(static_cast<float>(large[0].texture->Height()), 2.0f * static_cast<float>(smallHeight), 2);
    EXPECT_NEAR(largeBox.Width(), 2 * smallBox.Width(), 4);
    EXPECT_NEAR(largeBox.Height(), 2 * smallBox.Height(), 4);
}

TEST_F(TextTest, AnimatedAlphaFadesAndLayoutIsReused) {
    Text* text = AddText("Fade", {400, 100});
    Draw();
    const size_t runs = TextRasterizer::Shared().CachedRuns();
    EXPECT_TRUE(text->SetAnimatedProperty("color.a", 0.5f));
    Draw();
    EXPECT_EQ(TextRasterizer::Shared().CachedRuns(), runs) << "a colour change renders no new glyphs";
    EXPECT_TRUE(Lit([](const Rgba& c) { return c.r > 140; }).Empty());
    EXPECT_FALSE(Lit([](const Rgba& c) { return c.r > 100; }).Empty());
    EXPECT_FALSE(text->SetAnimatedProperty("fillAmount", 1));
}

TEST_F(TextTest, OutlineAndShadowDrawBehindTheGlyphs) {
    Text* text = AddText("O", {400, 200}, 80);
    text->SetOutline(true, {1, 0, 0, 1}, 4);
    Draw();
    EXPECT_GT(Lit([](const Rgba& c) { return c.r > 200 && c.g < 40; }).count, 50);
    EXPECT_GT(Lit([](const Rgba& c) { return c == kWhite; }).count, 20);
    text->SetOutline(false);
    text->SetShadow(true, {0, 0, 1, 1}, {6, -6});
    Draw();
    EXPECT_GT(Lit([](const Rgba& c) { return c.b > 200 && c.r < 40; }).count, 20);
}

TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing) {
    world.reset();
    std::filesystem::remove(assets.root / "fonts" / "Game-Bold.ttf");
    target.reset();
    StartWorld(960, 540);
    Log::StartCapture();
    AddText("Nothing", {400, 100});
    Draw();
    Draw();
    const std::vector<std::string> lines = Log::StopCapture();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no font") != std::string::npos; }),
              1);
    EXPECT_TRUE(Lit().Empty());
}

TEST_F(TextTest, FallsBackToTheRegularFont) {
    world.reset();
    std::filesystem::rename(assets.root / "fonts" / "Game-Bold.ttf", assets.root / "fonts" / "Fallback-Regular.ttf");
    target.reset();
    StartWorld(960, 540);
    AddText("Still here", {400, 100});
    Draw();
    EXPECT_FALSE(Lit().Empty());
}

// A new screen keeps the runs its texts still hold and drops the rest; the faces, closed with them,
// open again for the next run as they were, and a text that stays draws as before.
TEST_F(TextTest, ANewScreenKeepsOnlyTheRunsTextsStillHoldAndReopensTheFaces) {
    AddText("Tidy", {400, 100});
    Draw();
    const std::vector<Uint8> before(static_cast<const Uint8*>(frame->pixels),
                                    static_cast<const Uint8*>(frame->pixels) + frame->pitch * frame->h);
    TextRasterizer& raster = TextRasterizer::Shared();
    const FontFace face{.file = raster.FontFile("Game-Bold"), .pixelSize = 30};
    const std::shared_ptr<const Texture> held = raster.Render(face, "Held");
    std::weak_ptr<const Texture> loose = raster.Render(face, "Loose");
    ASSERT_FALSE(loose.expired()) << "the rasterizer keeps a run nothing holds until told";
    const int looseWidth = loose.lock()->Width(), looseHeight = loose.lock()->Height();

    world->Add<TextSystem>().OnSceneLoaded("Next");
    EXPECT_TRUE(loose.expired()) << "a run no text holds is dropped";
    EXPECT_EQ(raster.Render(face, "Held"), held) << "a run still held stays";
    const std::shared_ptr<const Texture> again = raster.Render(face, "Loose");
    ASSERT_NE(again, nullptr) << "the face opens again";
    EXPECT_EQ(again->Width(), looseWidth);
    EXPECT_EQ(again->Height(), looseHeight);
    Draw();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), static_cast<const Uint8*>(frame->pixels)))
        << "the text that stays draws the same";
}

}  // namespace
}  // namespace engine::uitest
