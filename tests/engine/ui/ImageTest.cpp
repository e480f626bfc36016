#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

constexpr Rgba kGreen{0, 255, 0, 255};

// A 960 x 540 frame: half a screen pixel per design pixel, so design (x, y) is pixel (480 + x/2, 270 - y/2).
class ImageTest : public UiTest {
protected:
    void SetUp() override {
        StartWorld(960, 540);
        assets.WriteSolidPng("Test/White", 8, 8, kWhite);
        // Left half red, right half blue; the top row of the image is green.
        assets.WritePng("Test/Halves", 40, 20, [](int x, int y) {
            if (y < 2) return kGreen;
            return x < 20 ? kRed : kBlue;
        });
    }
    Image* AddImage(const std::string& sprite, Vec2 size, Vec2 position = {}) {
        RectTransform* rect = AddRect(sprite.empty() ? "Plain" : sprite, size, position);
        auto* image = rect->object().AddBehaviour<Image>();
        if (!sprite.empty()) image->SetSprite(Sprites::Load(sprite));
        return image;
    }
};

TEST_F(ImageTest, PlainColourFillsExactlyItsRectangle) {
    Image* image = AddImage("", {200, 100}, {100, 50});
    image->SetColor({0, 1, 0, 1});
    Draw();
    EXPECT_EQ(AtDesign(100, 50), kGreen);
    EXPECT_EQ(AtDesign(4, 4), kGreen);
    EXPECT_EQ(AtDesign(196, 96), kGreen);
    EXPECT_EQ(AtDesign(-4, 50), kBackground);
    EXPECT_EQ(AtDesign(100, 104), kBackground);
    EXPECT_EQ(AtDesign(204, 50), kBackground);
}

TEST_F(ImageTest, SpriteStretchesOverTheRectangleTheRightWayUp) {
    AddImage("Test/Halves", {400, 200});
    Draw();
    EXPECT_EQ(AtDesign(-100, 0), kRed);
    EXPECT_EQ(AtDesign(100, 0), kBlue);
    EXPECT_EQ(AtDesign(100, 96), kGreen) << "the image's top row is at the rectangle's top";
    EXPECT_EQ(AtDesign(100, -96), kBlue);
    EXPECT_EQ(AtDesign(-100, 96), kGreen);
}

TEST_F(ImageTest, ColourTintsTheSpriteAndAlphaBlends) {
    Image* image = AddImage("Test/White", {100, 100});
    image->SetColor({0.5f, 1, 0, 1});
    Draw();
    EXPECT_TRUE(Near(AtDesign(0, 0), {128, 255, 0})) << AtDesign(0, 0);
    EXPECT_TRUE(image->SetAnimatedProperty("color.r", 1));
    EXPECT_TRUE(image->SetAnimatedProperty("color.a", 0.5f));
    Draw();
    EXPECT_TRUE(Near(AtDesign(0, 0), {128, 128, 0})) << AtDesign(0, 0);
    float a = 0;
    EXPECT_TRUE(image->GetAnimatedProperty("color.a", a));
    EXPECT_FLOAT_EQ(a, 0.5f);
    // A button's tint multiplies in without changing the colour.
    image->SetTint({1, 0, 1, 1});
    Draw();
    EXPECT_TRUE(Near(AtDesign(0, 0), {128, 0, 0})) << AtDesign(0, 0);
    EXPECT_EQ(image->GetColor(), (Color{1, 1, 0, 0.5f}));
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> lit, dark;  // design points in a 400 x 400 image centred on the canvas
};

TEST_F(ImageTest, FillAmountShowsOnlyThatShare) {
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.25f,
         {{-190, 0}, {-110, 150}},
         {{-90, 0}, {150, 0}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {{190, 0}, {110, -150}},
         {{90, 0}, {-150, 0}}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0,
         true,
         0.5f,
         {{0, -190}, {150, -10}},
         {{0, 10}, {-150, 190}}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, {{0, 190}, {-150, 10}}, {{0, -10}}},
        {"radial quarter clockwise from the top",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{50, 50}, {190, 190}, {10, 150}},
         {{-50, 50}, {50, -50}, {-50, -50}}},
        {"radial half clockwise from the top",
         FillMethod::Radial360,
         2,
         true,
         0.5f,
         {{50, 50}, {50, -50}, {190, -190}},
         {{-50, 50}, {-50, -50}}},
        {"radial three eighths anticlockwise from the bottom",
         FillMethod::Radial360,
         0,
         false,
         0.375f,
         {{50, -50}, {150, 20}, {150, 100}, {10, -150}},
         {{-50, -50}, {-50, 50}, {20, 150}, {-10, -150}}},
        {"radial nothing", FillMethod::Radial360, 0, true, 0.0f, {}, {{50, 50}, {-50, -50}}},
    };
    Image* image = AddImage("Test/White", {400, 400});
    image->SetType(ImageType::Filled);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        Draw();
        for (Vec2 p : c.lit) EXPECT_EQ(AtDesign(p.x, p.y), kWhite) << p.x << ", " << p.y;
        for (Vec2 p : c.dark) EXPECT_EQ(AtDesign(p.x, p.y), kBackground) << p.x << ", " << p.y;
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndAnimatable) {
    Image* image = AddImage("Test/White", {400, 100});
    image->SetType(ImageType::Filled);
    EXPECT_TRUE(image->SetAnimatedProperty("fillAmount", 1.7f));
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_TRUE(image->SetAnimatedProperty("fillAmount", 0.5f));
    Draw();
    EXPECT_EQ(AtDesign(-10, 0), kWhite);
    EXPECT_EQ(AtDesign(10, 0), kBackground);
    // Simple images ignore the fill.
    image->SetType(ImageType::Simple);
    Draw();
    EXPECT_EQ(AtDesign(150, 0), kWhite);
}

TEST_F(ImageTest, SlicedKeepsTheBordersUnstretched) {
    // A 30 x 30 frame: a 10-pixel red border around a blue centre.
    assets.WritePng("Test/Frame", 30, 30,
                    [](int x, int y) { return x < 10 || y < 10 || x >= 20 || y >= 20 ? kRed : kBlue; });
    assets.WriteText("art/Test/Frame.sprite.json", R"({"border": [10, 10, 10, 10]})");
    Image* image = AddImage("Test/Frame", {300, 100});
    image->SetType(ImageType::Sliced);
    Draw();
    EXPECT_EQ(AtDesign(-146, 0), kRed);
    EXPECT_EQ(AtDesign(-130, 0), kBlue);
    EXPECT_EQ(AtDesign(130, 0), kBlue);
    EXPECT_EQ(AtDesign(146, 0), kRed);
    EXPECT_EQ(AtDesign(0, 46), kRed);
    EXPECT_EQ(AtDesign(0, 36), kBlue);
    image->SetType(ImageType::Simple);
    Draw();
    EXPECT_EQ(AtDesign(-130, 0), kRed) << "stretched, the border is a third of the width";
}

// A bar whose sprite has borders keeps its ends at any fill: the filled part is the whole picture,
// sliced, over a shorter width, so its right end is the sprite's end and not a square cut.
TEST_F(ImageTest, AHorizontalFillOfASlicedSpriteKeepsItsEnds) {
    assets.WritePng("Test/Bar", 30, 30, [](int x, int) { return x < 10 || x >= 20 ? kRed : kBlue; });
    assets.WriteText("art/Test/Bar.sprite.json", R"({"border": [10, 0, 10, 0]})");
    Image* image = AddImage("Test/Bar", {300, 100});
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.5f);  // 20 of ends plus half of the 280 between: 160 wide, from the left
    Draw();
    EXPECT_EQ(AtDesign(-146, 0), kRed);
    EXPECT_EQ(AtDesign(-100, 0), kBlue);
    EXPECT_EQ(AtDesign(6, 0), kRed) << "the right end, drawn where the fill stops";
    EXPECT_EQ(AtDesign(14, 0), kBackground);
    image->SetFillOrigin(1);
    Draw();
    EXPECT_EQ(AtDesign(146, 0), kRed);
    EXPECT_EQ(AtDesign(-6, 0), kRed);
    EXPECT_EQ(AtDesign(-14, 0), kBackground);
    image->SetFillAmount(0);
    Draw();
    EXPECT_EQ(AtDesign(146, 0), kBackground) << "nothing filled, nothing drawn";
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    assets.WriteSolidPng("Test/Tall", 20, 40, kWhite);
    Image* image = AddImage("Test/Tall", {200, 100});
    image->SetPreserveAspect(true);
    Draw();
    EXPECT_EQ(AtDesign(20, 0), kWhite);
    EXPECT_EQ(AtDesign(30, 0), kBackground);
    EXPECT_EQ(AtDesign(-30, 0), kBackground);
    EXPECT_EQ(AtDesign(0, 46), kWhite);
}

TEST_F(ImageTest, DisabledOrInactiveImagesDrawNothing) {
    Image* image = AddImage("Test/White", {100, 100});
    image->SetEnabled(false);
    Draw();
    EXPECT_EQ(AtDesign(0, 0), kBackground);
    image->SetEnabled(true);
    image->object().SetActive(false);
    Draw();
    EXPECT_EQ(AtDesign(0, 0), kBackground);
}

TEST_F(ImageTest, RaycastTargetsAreCandidatesHitInsideTheirRectangle) {
    Image* image = AddImage("Test/White", {100, 60}, {200, 0});
    AddImage("Test/White", {100, 60}, {-200, 0})->SetRaycastTarget(false);
    std::vector<PointerCandidate> candidates;
    RenderSystem::CollectPointerCandidates(*world, candidates);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].target, image);
    EXPECT_EQ(candidates[0].drawOrder.sortingLayer, ProjectSettings::SortingLayerIndex("UI"));
    EXPECT_TRUE(image->HitTest(canvasObject->TransformPoint({245, 25})));
    EXPECT_FALSE(image->HitTest(canvasObject->TransformPoint({255, 0})));
    EXPECT_FALSE(image->HitTest(canvasObject->TransformPoint({200, 35})));
}

TEST_F(ImageTest, NativeSizeIsTheSpritesPixels) {
    Image* image = AddImage("Test/Halves", {10, 10});
    image->SetNativeSize();
    EXPECT_EQ(image->object().Get<RectTransform>()->Size(), (Vec2{40, 20}));
}

}  // namespace
}  // namespace engine::uitest
