/*
 * Draws a 600 wide red strip inside a blue 200 x 200 masked viewport and reads pixels back to see
 * where the strip may show. SetUp builds that pair for each test; a test then toggles the mask,
 * nests a second one below it, or asks for pointer candidates without drawing. Pixel checks come
 * after a fresh Draw, so a change to the mask counts from the next picture on.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

class MaskTest : public UiTest {
protected:
    void SetUp() override {
        StartWorld(960, 540);
        assets.WriteSolidPng("Test/Red", 8, 8, kRed);
        assets.WriteSolidPng("Test/Blue", 8, 8, kBlue);
        RectTransform* maskRect = AddRect("Viewport", {200, 200});
        mask = maskRect->object().AddBehaviour<Mask>();
        maskImage = maskRect->object().AddBehaviour<Image>();
        maskImage->SetSprite(Sprites::Load("Test/Blue"));
        RectTransform* stripRect = AddRect("Strip", {600, 100}, {}, &maskRect->object());
        strip = stripRect->object().AddBehaviour<Image>();
        strip->SetSprite(Sprites::Load("Test/Red"));
    }
    Mask* mask = nullptr;
    Image* maskImage = nullptr;
    Image* strip = nullptr;
};

TEST_F(MaskTest, ChildrenAreClippedToTheMaskRectangle) {
    Draw();
    EXPECT_EQ(AtDesign(90, 0), kRed);
    EXPECT_EQ(AtDesign(-90, 0), kRed);
    // The strip reaches from x -300 to 300, so it covers both 110 and -250; only the mask's
    // -100..100 hides it there.
    EXPECT_EQ(AtDesign(110, 0), kBackground);
    EXPECT_EQ(AtDesign(-250, 0), kBackground);
    // The strip is 100 high and ends at y 50, which leaves the viewport's own blue at y 90.
    EXPECT_EQ(AtDesign(0, 90), kBlue) << "the mask's own graphic shows";

    mask->SetShowMaskGraphic(false);
    Draw();
    EXPECT_EQ(AtDesign(0, 90), kBackground);
    EXPECT_EQ(AtDesign(90, 0), kRed);

    mask->SetEnabled(false);
    Draw();
    EXPECT_EQ(AtDesign(250, 0), kRed);
}

TEST_F(MaskTest, NestedMasksClipToTheirOverlap) {
    RectTransform* inner = AddRect("Inner", {100, 400}, {80, 0}, &mask->object());
    inner->object().AddBehaviour<Mask>();
    // With false the strip does not keep its world place. Being 600 wide it covers the whole
    // overlap either way.
    strip->object().SetParent(&inner->object(), false);
    world->Step(1.0f / 60);
    Draw();
    // The inner mask spans x 30..130, the outer -100..100: only 30..100 shows.
    EXPECT_EQ(AtDesign(40, 0), kRed);
    EXPECT_EQ(AtDesign(95, 0), kRed);
    EXPECT_EQ(AtDesign(20, 0), kBlue);
    EXPECT_EQ(AtDesign(110, 0), kBackground);
}

TEST_F(MaskTest, PointerHitsAreClippedToo) {
    std::vector<PointerCandidate> candidates;
    RenderSystem::CollectPointerCandidates(*world, candidates);
    ASSERT_EQ(candidates.size(), 2u);
    const PointerCandidate& stripCandidate = candidates[1];
    EXPECT_EQ(stripCandidate.target, strip);
    ASSERT_TRUE(stripCandidate.clip.has_value());
    const Vec2 inside = canvasObject->TransformPoint({90, 0});
    // Still on the strip, but 150 past the viewport's right edge.
    const Vec2 clipped = canvasObject->TransformPoint({250, 0});
    EXPECT_TRUE(stripCandidate.clip->Contains(inside));
    EXPECT_FALSE(stripCandidate.clip->Contains(clipped));
    EXPECT_TRUE(strip->HitTest(inside));
    EXPECT_FALSE(strip->HitTest(clipped));
}

}  // namespace
}  // namespace engine::uitest
