#include <gtest/gtest.h>

#include <optional>

#include "engine/render/FramePicture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

SurfacePtr Solid(Uint8 red) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, red, 0, 0, 255));
    return s;
}

FramePicture Picture(const Texture* texture, std::optional<SDL_Rect> clip = {}, float x = 0) {
    const SDL_Vertex quad[3] = {{{x, 0}, {255, 255, 255, 255}, {0, 0}},
                                {{x + 4, 0}, {255, 255, 255, 255}, {1, 0}},
                                {{x, 4}, {255, 255, 255, 255}, {0, 1}}};
    FramePicture picture;
    picture.Begin(400, 200, {0, 0, 0, 255});
    picture.Add(texture, clip, quad, 3);
    return picture;
}

// A text redrawn with other words is a new texture, which may be made where the old one was freed:
// the picture tells them apart all the same.
TEST(FramePictureTest, ATextureMadeWhereAFreedOneWasIsAnotherPicture) {
    std::optional<Texture> slot;
    slot.emplace(Solid(255));
    const FramePicture before = Picture(&*slot);
    slot.reset();
    slot.emplace(Solid(10));
    const FramePicture after = Picture(&*slot);
    EXPECT_EQ(after.Calls()[0].texture, before.Calls()[0].texture) << "the same address, as in the game";
    EXPECT_FALSE(after.SameAs(before));
    EXPECT_TRUE(after.SameAs(Picture(&*slot)));
}

TEST(FramePictureTest, DiffersInEveryPartThatReachesTheScreen) {
    Texture texture(Solid(255));
    const FramePicture base = Picture(&texture);
    FramePicture resized = Picture(&texture);
    resized.Begin(401, 200, {0, 0, 0, 255});
    EXPECT_FALSE(Picture(&texture, SDL_Rect{0, 0, 2, 2}).SameAs(base)) << "clip";
    EXPECT_FALSE(Picture(&texture, {}, 0.5f).SameAs(base)) << "vertex";
    EXPECT_FALSE(Picture(nullptr).SameAs(base)) << "texture";
    EXPECT_FALSE(resized.SameAs(base)) << "size";
}

// Commands with one texture and one clip go to SDL as one call.
TEST(FramePictureTest, JoinsNeighboursOfOneTextureAndClip) {
    Texture a(Solid(255)), b(Solid(10));
    const SDL_Vertex v[3] = {};
    FramePicture picture;
    picture.Begin(10, 10, {});
    picture.Add(&a, {}, v, 3);
    picture.Add(&a, {}, v, 3);
    picture.Add(&b, {}, v, 3);
    picture.Add(&a, SDL_Rect{0, 0, 1, 1}, v, 3);
    ASSERT_EQ(picture.Calls().size(), 3u);
    EXPECT_EQ(picture.Calls()[0].vertexCount, 6u);
}

}  // namespace
}  // namespace engine::test
