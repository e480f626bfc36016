/*
 * Draws small PNGs through SpriteRenderer and compares the pixels of the finished frame with
 * colours worked out by hand. The fixture writes the pictures, AddSprite puts one on a new object,
 * and a test changes the renderer or its object before drawing. At samples the last frame drawn,
 * so Draw has to follow a change; DrawnAt is used where no separate Draw is made. World positions
 * have y up, with the origin at pixel (200, 100) and 20 pixels to a unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Compares red, green and blue only; the slack of 2 absorbs rounding in tinting and blending, and
// a difference in alpha goes unnoticed.
bool Near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class SpriteRendererTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // 10 pixels per unit: each of these is a 2 x 2 unit square.
        assets.WriteSolidPng("Test/Red", 20, 20, kRed);
        assets.WriteSolidPng("Test/Blue", 20, 20, kBlue);
        // Ten pixels make this one 1 x 1 unit, with edges 0.5 from its centre; the shear test
        // counts on that.
        assets.WriteSolidPng("Test/White", 10, 10, kWhite);
    }
    // The picture must be written before this call, since the sprite is loaded here. The position
    // is local, so under a parent it is an offset from it.
    SpriteRenderer* AddSprite(const std::string& spritePath, Vec3 position, Object* parent = nullptr) {
        Object* o = Object::Create(spritePath, parent);
        o->SetLocalPosition(position);
        auto* r = o->AddBehaviour<SpriteRenderer>();
        r->sprite = Sprites::Load(spritePath);
        return r;
    }
};

// Centred on (3, 2), the 2-unit square spans x 2 to 4 and y 1 to 3; the samples lie 0.1 inside and
// outside its edges.
TEST_F(SpriteRendererTest, DrawsTheSpriteWhereItIsAndNothingElsewhere) {
    AddSprite("Test/Red", {3, 2, 0});
    Draw();
    EXPECT_EQ(At(3, 2), kRed);
    EXPECT_EQ(At(2.1f, 1.1f), kRed);
    EXPECT_EQ(At(3.9f, 2.9f), kRed);
    EXPECT_EQ(At(1.9f, 2), kBackground);
    EXPECT_EQ(At(3, 3.1f), kBackground);
    EXPECT_EQ(At(-3, -2), kBackground);
}

TEST_F(SpriteRendererTest, ColorTintsAndAlphaBlendsOverWhatIsBelow) {
    SpriteRenderer* r = AddSprite("Test/White", {0, 0, 0});
    r->color = {0.5f, 1, 0, 1};
    EXPECT_TRUE(Near(DrawnAt(0, 0), {128, 255, 0}));
    r->color = {1, 1, 1, 0.5f};
    // Half of white gives about 128 a channel; the remaining 5, 10 and 15 are half of the
    // background showing through.
    EXPECT_TRUE(Near(DrawnAt(0, 0), {133, 138, 143})) << DrawnAt(0, 0);
}

TEST_F(SpriteRendererTest, AnimatedColorChannels) {
    SpriteRenderer* r = AddSprite("Test/White", {0, 0, 0});
    EXPECT_TRUE(r->SetAnimatedProperty("color.r", 0.0f));
    EXPECT_TRUE(r->SetAnimatedProperty("color.b", 0.0f));
    EXPECT_TRUE(Near(DrawnAt(0, 0), {0, 255, 0}));
    EXPECT_TRUE(r->SetAnimatedProperty("color.a", 0.0f));
    // Starts at 1 so that reading 0 proves the getter wrote to it.
    float a = 1;
    EXPECT_TRUE(r->GetAnimatedProperty("color.a", a));
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(DrawnAt(0, 0), kBackground);
    EXPECT_FALSE(r->SetAnimatedProperty("fillAmount", 1.0f));
    EXPECT_FALSE(r->SetAnimatedProperty("alpha", 1.0f));  // a group's opacity, not a colour's
    EXPECT_EQ(DrawnAt(0, 0), kBackground);
}

TEST_F(SpriteRendererTest, FlipMirrorsTheImageAboutThePivot) {
    // Left half red, right half blue; top half of the image is the upper half in the world.
    assets.WritePng("Test/Halves", 20, 20, [](int x, int y) {
        if (y < 10) return x < 10 ? kRed : kBlue;
        return x < 10 ? kWhite : Rgba{0, 255, 0, 255};
    });
    SpriteRenderer* r = AddSprite("Test/Halves", {0, 0, 0});
    Draw();
    EXPECT_EQ(At(-0.5f, 0.5f), kRed);
    EXPECT_EQ(At(0.5f, -0.5f), (Rgba{0, 255, 0, 255}));
    r->flipX = true;
    Draw();
    EXPECT_EQ(At(-0.5f, 0.5f), kBlue);
    // Reset so that flipY is tested alone: with both flips the upper left would show the green
    // quarter, not the white one.
    r->flipX = false;
    r->flipY = true;
    Draw();
    EXPECT_EQ(At(-0.5f, 0.5f), kWhite);
}

struct SortCase {
    const char* name;
    const char* redLayer;
    int redOrder;
    const char* blueLayer;
    int blueOrder;
    Rgba onTop;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// SortCase.
void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }

class SpriteSortingTest : public SpriteRendererTest, public testing::WithParamInterface<SortCase> {};

// Red comes first in the hierarchy, blue second; they overlap at the origin.
TEST_P(SpriteSortingTest, LayerBeatsOrderBeatsHierarchy) {
    const SortCase& c = GetParam();
    // Red spans x -1.5 to 0.5 and blue -0.5 to 1.5, so the origin is covered by both and shows
    // whichever is drawn last.
    SpriteRenderer* red = AddSprite("Test/Red", {-0.5f, 0, 0});
    SpriteRenderer* blue = AddSprite("Test/Blue", {0.5f, 0, 0});
    red->sortingLayerName = c.redLayer;
    red->sortingOrder = c.redOrder;
    blue->sortingLayerName = c.blueLayer;
    blue->sortingOrder = c.blueOrder;
    EXPECT_EQ(DrawnAt(0, 0), c.onTop);
}

// Blue wins a tie because it comes later in the hierarchy, so a case with red on top needs a
// higher order or layer. A layer outweighs any gap in order: HINT at -5 covers Default at 10,
// while Default at 50 stays under MOVE at -50.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteSortingTest,
                         testing::Values(SortCase{"HierarchyWhenEqual", "Default", 0, "Default", 0, kBlue},
                                         SortCase{"OrderBeatsHierarchy", "Default", 1, "Default", 0, kRed},
                                         SortCase{"LayerBeatsOrder", "HINT", -5, "Default", 10, kRed},
                                         SortCase{"HigherLayerLater", "UI", 0, "TOOL", 99, kRed},
                                         SortCase{"LowerLayerBelow", "Default", 50, "MOVE", -50, kBlue}),
                         [](const auto& p) { return std::string(p.param.name); });

// Blue's offset of 1 makes it span x 0 to 2 over red's -1 to 1, so 0.5 lies in both. White is far
// from the sample.
TEST_F(SpriteRendererTest, ChildDrawsOverItsParentAtEqualOrder) {
    SpriteRenderer* red = AddSprite("Test/Red", {0, 0, 0});
    AddSprite("Test/Blue", {1, 0, 0}, &red->object());
    AddSprite("Test/White", {5, 5, 0});
    EXPECT_EQ(DrawnAt(0.5f, 0), kBlue);
}

TEST_F(SpriteRendererTest, UnknownSortingLayerDrawsOnDefaultWithOneLine) {
    SpriteRenderer* red = AddSprite("Test/Red", {-0.5f, 0, 0});
    SpriteRenderer* blue = AddSprite("Test/Blue", {0.5f, 0, 0});
    red->sortingLayerName = "Nowhere";
    red->sortingOrder = 5;
    blue->sortingLayerName = "HINT";
    // Two frames are drawn under one capture, so a warning repeated on each frame would fail the
    // count.
    Log::StartCapture();
    EXPECT_EQ(DrawnAt(0, 0), kBlue);
    EXPECT_EQ(DrawnAt(0, 0), kBlue);
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::Contains("Nowhere"));
    EXPECT_EQ(red->SortingLayer(), 0);
}

// A child rotated 45 degrees under a parent scaled (2, 1) is a rhombus, not a rotated rectangle:
// its corners are the parent's scale applied after the child's rotation.
TEST_F(SpriteRendererTest, RotatedChildOfStretchedParentShears) {
    Object* parent = Object::Create("Parent");
    parent->SetLocalScale({2, 1, 1});
    SpriteRenderer* child = AddSprite("Test/White", {0, 0, 0}, parent);
    child->object().SetLocalRotation(45);
    Draw();
    // The right-hand factor applies first: the child turns, then the parent stretches. The inverse
    // takes a world point back to the sprite's own square, where a point is inside when both
    // coordinates are under 0.5 in size.
    const Affine2 expected = Affine2::FromTRS({0, 0}, 0, {2, 1}) * Affine2::FromTRS({0, 0}, 45, {1, 1});
    const Affine2 toSprite = expected.Inverse();
    int inside = 0, outside = 0;
    for (float y = -1.5f; y <= 1.5f; y += 0.125f) {
        for (float x = -2.0f; x <= 2.0f; x += 0.125f) {
            // Sample pixel centres, and skip those within a pixel of the edge.
            const Vec2 px{std::floor(200 + 20 * x) + 0.5f, std::floor(100 - 20 * y) + 0.5f};
            const Vec2 local = toSprite.Apply({(px.x - 200) / 20, (100 - px.y) / 20});
            const float edge = std::max(std::fabs(local.x), std::fabs(local.y));
            if (std::fabs(edge - 0.5f) < 0.08f) continue;
            const Rgba got = PixelAt(frame.get(), static_cast<int>(px.x), static_cast<int>(px.y));
            if (edge < 0.5f) {
                ++inside;
                EXPECT_EQ(got, kWhite) << "world " << x << ", " << y;
            } else {
                ++outside;
                EXPECT_EQ(got, kBackground) << "world " << x << ", " << y;
            }
        }
    }
    // Guards against a loop that skipped nearly everything and so passed without comparing
    // anything.
    EXPECT_GT(inside, 20);
    EXPECT_GT(outside, 20);
    // A rotated 2 x 1 rectangle would cover (0.8, 0.5); the rhombus does not.
    EXPECT_EQ(At(0.8f, 0.5f), kBackground);
    // The rhombus reaches x = 1.41 on its long axis, so this is inside; in the rotated rectangle
    // the point would lie 0.85 from the long axis, past its half height of 0.5.
    EXPECT_EQ(At(1.2f, 0), kWhite);
}

// Scale comes before rotation: 2 x 2 becomes 4 x 2, and the quarter turn makes it 2 wide and 4
// high. Around (1, 1) that gives a minimum corner of (0, -1).
TEST_F(SpriteRendererTest, BoundsCoverTheTransformedCorners) {
    SpriteRenderer* r = AddSprite("Test/Red", {1, 1, 0});
    r->object().SetLocalRotation(90);
    r->object().SetLocalScale({2, 1, 1});
    const WorldRect b = r->Bounds();
    EXPECT_NEAR(b.x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.y, -1.0f, 1e-5f);
    EXPECT_NEAR(b.width, 2.0f, 1e-5f);
    EXPECT_NEAR(b.height, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
