/*
 * Loads sprites by path from a temporary asset folder and checks the size, pivot, rectangle and
 * log lines that result. A path such as UI/Dot names art/UI/Dot.png under the root; its scale
 * comes from the prefix rules in settings/sprites.json, and a .sprite.json beside the picture can
 * override it. Loads are cached, failures included, until the asset root is set to another folder.
 * Each test therefore writes its files before the first load of a path.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/FieldRecorder.h"

namespace engine::test {
namespace {

using SpriteTest = RenderTest;

// The picture is 90 x 45 pixels in each case, so the expected scale alone settles the world size:
// at 45 pixels per unit it is 2 x 1 units.
struct RuleCase {
    const char* path;
    float expectedPixelsPerUnit;
};
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.path; }

class SpriteRuleTest : public RenderTest, public testing::WithParamInterface<RuleCase> {};

// The longest matching prefix wins, whatever the order of the rules in the file.
TEST_P(SpriteRuleTest, WorldSizeIsPixelsOverTheMatchingRule) {
    // The empty prefix matches every path and so acts as the default. Items/Room2/Lamp_A matches
    // all three rules and takes 90, the longest; ItemsExtra/Box gets 10, because the slash in
    // "Items/" keeps it from matching.
    assets.WriteText("settings/sprites.json", R"({"rules":[{"prefix":"","pixelsPerUnit":10},
        {"prefix":"Items/","pixelsPerUnit":45},{"prefix":"Items/Room2/","pixelsPerUnit":90}]})");
    // Set after the rules are written and before the load, so that the load goes by these rules.
    Resources::SetRoot(assets.root);
    assets.WriteSolidPng(GetParam().path, 90, 45, {255, 0, 0});
    const auto sprite = Sprites::Load(GetParam().path);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), GetParam().expectedPixelsPerUnit);
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 90 / GetParam().expectedPixelsPerUnit);
    EXPECT_FLOAT_EQ(sprite->WorldSize().y, 45 / GetParam().expectedPixelsPerUnit);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, SpriteRuleTest,
                         testing::Values(RuleCase{"UI/Icons/Pause", 10}, RuleCase{"Items/Room1/Pillow_A", 45},
                                         RuleCase{"Items/Room2/Lamp_A", 90}, RuleCase{"ItemsExtra/Box", 10}),
                         [](const auto& p) {
                             // A googletest name may not contain a slash, so UI/Icons/Pause
                             // becomes UI_Icons_Pause.
                             std::string name = p.param.path;
                             for (char& c : name) c = c == '/' ? '_' : c;
                             return name;
                         });

TEST_F(SpriteTest, LoadsOncePerRunWithPivotCentredByDefault) {
    assets.WriteSolidPng("UI/Icons/Pause", 20, 10, {255, 0, 0});
    const auto first = Sprites::Load("UI/Icons/Pause");
    ASSERT_NE(first, nullptr);
    // Compares pointers: the second load must return the very same sprite, not an equal copy.
    EXPECT_EQ(Sprites::Load("UI/Icons/Pause"), first);
    EXPECT_EQ(first->Name(), "UI/Icons/Pause");
    EXPECT_EQ(first->Rect(), (PixelRect{0, 0, 20, 10}));
    // At 10 pixels per unit the picture is 2 x 1 units, and a centred pivot puts the minimum
    // corner at half of that, negated.
    const WorldRect bounds = first->LocalBounds();
    EXPECT_FLOAT_EQ(bounds.x, -1.0f);
    EXPECT_FLOAT_EQ(bounds.y, -0.5f);
    EXPECT_FLOAT_EQ(bounds.width, 2.0f);
    EXPECT_FLOAT_EQ(bounds.height, 1.0f);
}

// The cache is a static: the textures it holds at exit must be freed without touching anything
// that exit has already destroyed (the sanitizer fails the child process if they do).
TEST_F(SpriteTest, SpritesStillCachedAtExitAreFreedCleanly) {
    // An emulated test program cannot start itself again: there the child is a plain fork.
    if (!std::getenv("TIDY_EMULATED")) GTEST_FLAG_SET(death_test_style, "threadsafe");
    assets.WriteSolidPng("UI/Dot", 4, 4, {255, 0, 0});
    // std::exit runs the destructors of statics, which is the step under test. Status 3 tells a
    // failed load apart from a crash while the cache is freed.
    EXPECT_EXIT(
        {
            Resources::SetRoot(assets.root);
            const bool loaded = Sprites::Load("UI/Dot") != nullptr;
            std::exit(loaded ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(SpriteTest, MissingSpriteIsNullWithOneLine) {
    Log::StartCapture();
    EXPECT_EQ(Sprites::Load("UI/Nothing"), nullptr);
    // The second attempt must stay silent: the failure is remembered, so a sprite asked for again
    // and again does not fill the log.
    EXPECT_EQ(Sprites::Load("UI/Nothing"), nullptr);
    // The line every kind of resource gives for a file that is not there.
    EXPECT_EQ(Log::Captured(),
              std::vector<std::string>{"warning: sprite 'UI/Nothing' is missing: " +
                                       (assets.root / "art/UI/Nothing.png").string() + " does not exist"});
}

TEST_F(SpriteTest, BrokenImageIsNullWithOneLine) {
    // Here the file exists but its content is no PNG, so the load fails later than for a missing
    // file, yet with the same null and single line.
    assets.WriteText("art/UI/Broken.png", "not a png at all");
    Log::StartCapture();
    EXPECT_EQ(Sprites::Load("UI/Broken"), nullptr);
    EXPECT_EQ(Sprites::Load("UI/Broken"), nullptr);
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(SpriteTest, ChangingTheAssetRootForgetsLoadedSprites) {
    assets.WriteSolidPng("UI/Dot", 4, 4, {255, 0, 0});
    ASSERT_NE(Sprites::Load("UI/Dot"), nullptr);
    // An empty folder: a sprite still returned after the switch could only come from the old
    // root's cache.
    AssetFolder other;
    Resources::SetRoot(other.root);
    Log::StartCapture();
    EXPECT_EQ(Sprites::Load("UI/Dot"), nullptr);
}

// The rect is x, y, width, height in pixels from the top left. In a 40 x 20 picture, 10 to 30
// across gives u 0.25 to 0.75, and 0 to 10 down gives v 0 to 0.5. At 20 pixels per unit the
// cut-out is 1 x 0.5 units.
TEST_F(SpriteTest, SidecarOverridesTheRule) {
    assets.WriteSolidPng("UI/Sheet", 40, 20, {255, 0, 0});
    assets.WriteText("art/UI/Sheet.sprite.json",
                     R"({"pixelsPerUnit": 20, "pivot": [0, 1], "rect": [10, 0, 20, 10], "border": [1, 2, 3, 4]})");
    const auto sprite = Sprites::Load("UI/Sheet");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 20);
    EXPECT_EQ(sprite->Rect(), (PixelRect{10, 0, 20, 10}));
    EXPECT_FLOAT_EQ(sprite->Border().top, 4);
    // Pivot at the top-left corner: the sprite hangs below and right of its object's origin.
    const WorldRect bounds = sprite->LocalBounds();
    EXPECT_FLOAT_EQ(bounds.x, 0);
    EXPECT_FLOAT_EQ(bounds.y, -0.5f);
    const UvRect uv = sprite->Uv();
    EXPECT_FLOAT_EQ(uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(uv.u1, 0.75f);
    EXPECT_FLOAT_EQ(uv.v0, 0.0f);
    EXPECT_FLOAT_EQ(uv.v1, 0.5f);
}

// Each bad field falls back on its own: a negative scale gives way to the usual 10, and a rect
// reaching pixel 15 of a 10-pixel picture gives way to the whole picture.
TEST_F(SpriteTest, BadSidecarFieldsAreReportedAndIgnored) {
    assets.WriteSolidPng("UI/Odd", 10, 10, {255, 0, 0});
    assets.WriteText("art/UI/Odd.sprite.json", R"({"pixelsPerUnit": -3, "rect": [5, 5, 10, 10]})");
    Log::StartCapture();
    const auto sprite = Sprites::Load("UI/Odd");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 10);
    EXPECT_EQ(sprite->Rect(), (PixelRect{0, 0, 10, 10}));
    EXPECT_TRUE(Log::Contains("pixelsPerUnit"));
    EXPECT_TRUE(Log::Contains("rect"));
}

TEST_F(SpriteTest, BrokenRuleIsSkippedWithALine) {
    // UI/Dot matches both rules. The longer one has text for a number, so it drops out and the
    // empty prefix decides, giving 25; the log names the bad rule by its index.
    assets.WriteText("settings/sprites.json", R"({"rules":[{"prefix":"UI/","pixelsPerUnit":"big"},
        {"prefix":"","pixelsPerUnit":25}]})");
    Resources::SetRoot(assets.root);
    assets.WriteSolidPng("UI/Dot", 50, 50, {255, 0, 0});
    Log::StartCapture();
    const auto sprite = Sprites::Load("UI/Dot");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 25);
    EXPECT_TRUE(Log::Contains("rules[0]"));
}

TEST_F(SpriteTest, FieldCodecNamesASpriteByPath) {
    assets.WriteSolidPng("UI/Icons/Pause", 4, 4, {255, 0, 0});
    FieldRecorder ctx;
    std::shared_ptr<const Sprite> field;
    using Codec = FieldCodec<std::shared_ptr<const Sprite>>;
    EXPECT_TRUE(Codec::Read("UI/Icons/Pause", field, ctx, "sprite"));
    EXPECT_EQ(field, Sprites::Load("UI/Icons/Pause"));
    // The field still holds a sprite here, so this shows that null is a valid value that clears
    // it, not an error.
    EXPECT_TRUE(Codec::Read(nullptr, field, ctx, "sprite"));
    EXPECT_EQ(field, nullptr);
    EXPECT_TRUE(ctx.errors.empty());

    EXPECT_FALSE(Codec::Read("UI/Missing", field, ctx, "sprite"));
    // A number is no path: the read fails and adds its own error, the second after the missing
    // sprite's.
    EXPECT_FALSE(Codec::Read(12, field, ctx, "sprite"));
    // ASSERT, not EXPECT, because the next line indexes into the list.
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_NE(ctx.errors[0].find("UI/Missing"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
