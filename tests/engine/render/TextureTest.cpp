#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// Only the header is read at load; the pixels when first drawn, and they are let go once uploaded:
// a second renderer reads the file again (here it is gone, so that one draws nothing, with a line).
TEST_F(TextureTest, PixelsAreReadWhenFirstDrawnAndFreedOnceUploaded) {
    assets.WriteSolidPng("Test/Blue", 20, 20, {0, 0, 255});
    assets.WriteSolidPng("Test/Late", 20, 20, {0, 255, 0});
    Object::Create("Blue")->AddBehaviour<SpriteRenderer>()->sprite = Sprites::Load("Test/Blue");
    const std::shared_ptr<const Sprite> late = Sprites::Load("Test/Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->SourceTexture()->Width(), 20);
    std::filesystem::remove(assets.root / "art" / "Test" / "Late.png");
    Log::StartCapture();
    EXPECT_FALSE(late->SourceTexture()->Decodes());
    EXPECT_EQ(Log::Captured().size(), 1u);

    EXPECT_EQ(DrawnAt(0, 0), (Rgba{0, 0, 255, 255}));
    std::filesystem::remove(assets.root / "art" / "Test" / "Blue.png");
    auto second = RenderTarget::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Sprites::Load("Test/Blue")->SourceTexture()->For(second->Renderer()), nullptr);
    EXPECT_NE(Sprites::Load("Test/Blue")->SourceTexture()->For(target->Renderer()), nullptr);
}

// A few bytes can declare a huge image: the header's size is refused before any pixel is allocated.
TEST_F(TextureTest, AnImageTooLargeOrNotAPngIsRefusedFromItsHeader) {
    const std::filesystem::path huge = assets.root / "art" / "Huge.png";
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0x80, 0, 0, 0, 0x80, 0};  // 32768 x 32768
    std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    const std::filesystem::path text = assets.root / "art" / "Text.png";
    std::ofstream(text) << "not an image at all, but long enough";
    Log::StartCapture();
    EXPECT_EQ(Texture::LoadPng(huge), nullptr);
    EXPECT_EQ(Texture::LoadPng(text), nullptr);
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_NE(Log::Captured()[0].find("32768x32768"), std::string::npos) << Log::Captured()[0];
    EXPECT_NE(Log::Captured()[1].find("not a PNG"), std::string::npos) << Log::Captured()[1];
}

TEST_F(TextureTest, NoImageIsNullWithALine) {
    Log::StartCapture();
    EXPECT_EQ(Texture::FromSurface(nullptr, "nothing"), nullptr);
    EXPECT_EQ(Texture::LoadPng(assets.root / "art" / "missing.png"), nullptr);
    EXPECT_EQ(Log::Captured().size(), 2u);
}

}  // namespace
}  // namespace engine::test
