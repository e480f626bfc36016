#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

using TextureTest = RenderTest;

// One sprite, two renderers: each gets its own texture, and losing one renderer leaves the other's.
TEST_F(TextureTest, ServesEveryRendererAndSurvivesOneGoingAway) {
    assets.WriteSolidPng("Test/Red", 20, 20, {255, 0, 0});
    Object::Create("Red")->AddBehaviour<SpriteRenderer>()->sprite = Sprites::Load("Test/Red");
    auto second = RenderTarget::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(second, nullptr);
    RenderSystem other;
    other.SetTarget(second.get());
    other.DrawFrame();
    EXPECT_EQ(PixelAt(second->ReadPixels().get(), 200, 100), (Rgba{255, 0, 0, 255}));
    const Texture* texture = Sprites::Load("Test/Red")->SourceTexture();
    EXPECT_NE(texture->For(second->Renderer()), nullptr);
    EXPECT_NE(texture->For(second->Renderer()), texture->For(target->Renderer()));
    second.reset();
    EXPECT_EQ(DrawnAt(0, 0), (Rgba{255, 0, 0, 255}));
}

TEST_F(TextureTest, NoImageIsNullWithALine) {
    Log::StartCapture();
    EXPECT_EQ(Texture::FromSurface(nullptr, "nothing"), nullptr);
    EXPECT_EQ(Texture::LoadPng(assets.root / "art" / "missing.png"), nullptr);
    EXPECT_EQ(Log::Captured().size(), 2u);
}

}  // namespace
}  // namespace engine::test
