#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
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
    RenderSystem other(*world);  // drawn by hand, not run by the world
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

// Pictures new to a frame are decoded side by side on worker threads; a damaged one among them (its
// header fine, its pixels not) is drawn as nothing, said once, and leaves nothing of its failure behind
// (the sanitizer build's leak check runs at the end of the test).
TEST_F(TextureTest, ADamagedPictureDecodedBesideOthersIsSaidOnceAndLeavesNothing) {
    assets.WriteSolidPng("Test/Red", 20, 20, {255, 0, 0});
    assets.WriteSolidPng("Test/Blue", 20, 20, {0, 0, 255});
    assets.WriteSolidPng("Test/Damaged", 20, 20, {0, 255, 0});
    const std::filesystem::path damaged = assets.root / "art" / "Test" / "Damaged.png";
    {
        std::fstream file(damaged, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(41);  // past the header, into the pixels' compressed stream
        file.write("\xde\xad\xbe\xef\xde\xad\xbe\xef", 8);
    }
    for (const auto& [path, x] : {std::pair{"Test/Red", -4.0f}, {"Test/Blue", 0.0f}, {"Test/Damaged", 4.0f}}) {
        Object* o = Object::Create(path);
        o->SetLocalPosition({x, 0, 0});
        o->AddBehaviour<SpriteRenderer>()->sprite = Sprites::Load(path);
    }
    Log::StartCapture();
    Draw();
    const std::vector<std::string> lines = Log::StopCapture();
    EXPECT_EQ(At(-4, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(4, 0), kBackground);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Damaged.png' cannot be decoded"), std::string::npos) << lines[0];
}

// A picture counts as opaque, and may be drawn without blending, only when no pixel lets anything
// through: one half-transparent pixel anywhere, the last included, is enough to keep it blended.
TEST_F(TextureTest, IsOpaqueOnlyWhenEveryPixelIs) {
    struct Case {
        const char* what;
        int x, y;
        Uint8 alpha;
        bool opaque;
    };
    const Case cases[] = {
        {"every pixel opaque", 0, 0, 255, true},
        {"the first pixel clear", 0, 0, 0, false},
        {"the last pixel nearly opaque", 4, 2, 254, false},
    };
    for (const Case& c : cases) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
        const SDL_Rect pixel{c.x, c.y, 1, 1};
        SDL_FillRect(surface.get(), &pixel, SDL_MapRGBA(surface->format, 10, 20, 30, c.alpha));
        Texture texture(std::move(surface));
        EXPECT_FALSE(texture.Opaque()) << c.what << ": not known before it is made for a renderer";
        ASSERT_NE(texture.For(target->Renderer()), nullptr);
        EXPECT_EQ(texture.Opaque(), c.opaque) << c.what;
    }
}

// An indexed picture is uploaded a band of rows at a time: every band, the last and shorter one
// included, lands where it belongs with its palette's colours, a clear entry included.
TEST_F(TextureTest, AnIndexedPictureTallerThanABandShowsEveryRowInPlace) {
    constexpr int kRows = 200;  // 20 units at 10 pixels per unit: half scale fills the frame's height
    SurfacePtr indexed(SDL_CreateRGBSurfaceWithFormat(0, 20, kRows, 8, SDL_PIXELFORMAT_INDEX8));
    ASSERT_NE(indexed, nullptr);
    const SDL_Color colours[] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {90, 90, 90, 0}};
    ASSERT_EQ(SDL_SetPaletteColors(indexed->format->palette, colours, 0, 4), 0);
    // Rows 0-63, 64-127 and 128-191 take entries 0, 1, 2; the last eight rows the clear one.
    for (int y = 0; y < kRows; ++y)
        std::memset(static_cast<Uint8*>(indexed->pixels) + y * indexed->pitch, y < 192 ? y / 64 : 3, 20);
    const std::filesystem::path file = assets.root / "art" / "Test" / "Bands.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(indexed.get(), file.string().c_str()), 0) << IMG_GetError();
    Object* object = Object::Create("Bands");
    object->AddBehaviour<SpriteRenderer>()->sprite = Sprites::Load("Test/Bands");
    object->SetLocalScale({0.5f, 0.5f, 1});
    Draw();
    const auto row = [&](int y) { return PixelAt(frame.get(), kWidth / 2, y); };
    EXPECT_EQ(row(10), (Rgba{200, 0, 0, 255}));
    EXPECT_EQ(row(70), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(row(130), (Rgba{0, 0, 200, 255}));
    EXPECT_EQ(row(191), (Rgba{0, 0, 200, 255}));
    EXPECT_EQ(row(196), kBackground);
}

TEST_F(TextureTest, NoImageIsNullWithALine) {
    Log::StartCapture();
    EXPECT_EQ(Texture::FromSurface(nullptr, "nothing"), nullptr);
    EXPECT_EQ(Texture::LoadPng(assets.root / "art" / "missing.png"), nullptr);
    EXPECT_EQ(Log::Captured().size(), 2u);
}

// A 3.5 MB file may claim 50000 x 50000 pixels: the header is read, nothing is decoded.
TEST_F(TextureTest, AnImageTooLargeOrNotAPngIsRefusedFromItsHeader) {
    const auto write = [&](const char* name, std::uint32_t w, std::uint32_t h, bool png) {
        unsigned char head[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (int i = 0; i < 4; ++i) {
            head[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
            head[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
        }
        if (!png) head[1] = 'X';
        const std::filesystem::path file = assets.root / "art" / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
        return file;
    };
    EXPECT_NE(Texture::CheckPngHeader(write("huge.png", 50000, 50000, true)).find("50000x50000 pixels"),
              std::string::npos);
    EXPECT_NE(Texture::CheckPngHeader(write("wide.png", 9000, 1, true)), "");
    EXPECT_NE(Texture::CheckPngHeader(write("empty.png", 0, 10, true)), "");
    EXPECT_EQ(Texture::CheckPngHeader(write("fake.png", 10, 10, false)), "not a PNG image");
    std::filesystem::create_directory(assets.root / "art" / "folder.png");
    EXPECT_EQ(Texture::CheckPngHeader(assets.root / "art" / "folder.png"), "it is a folder, not a PNG file");
    EXPECT_EQ(Texture::CheckPngHeader(assets.root / "art" / "missing.png"), "it does not exist");
    std::ofstream(assets.root / "art" / "short.png") << "\x89PNG";
    EXPECT_EQ(Texture::CheckPngHeader(assets.root / "art" / "short.png"), "too short for a PNG");
    Log::StartCapture();
    EXPECT_EQ(Texture::LoadPng(assets.root / "art" / "huge.png"), nullptr);
    EXPECT_EQ(Log::StopCapture().size(), 1u);
    assets.WriteSolidPng("Test/Fine", 20, 20, {255, 0, 0});
    EXPECT_EQ(Texture::CheckPngHeader(assets.root / "art" / "Test" / "Fine.png"), "");
}

// One core decodes on the frame's own thread: a worker would only take turns with it.
TEST(TextureDecodeWorkersTest, OnePerUsableCoreForSeveralImagesAndNoneForOneCoreOrOneImage) {
    const struct {
        size_t images;
        int cores;
        size_t workers;
    } kCases[] = {{10, 1, 0}, {1, 8, 0}, {0, 8, 0}, {2, 8, 2}, {10, 4, 4}, {40, 15, 8}, {10, 0, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(Texture::DecodeWorkers(c.images, c.cores), c.workers) << c.images << " images on " << c.cores;
}

}  // namespace
}  // namespace engine::test
