#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

// What lies wholly beyond an edge of the frame or of its clip is left out; what reaches into either,
// or only touches an edge, stays.
TEST(FramePictureTest, LeavesOutWhatLiesWhollyOutsideTheFrameOrTheClip) {
    Texture texture(Solid(255));
    struct Case {
        const char* where;
        float x, y;
        std::optional<SDL_Rect> clip;
        bool kept;
    };
    const Case cases[] = {
        {"inside", 10, 10, {}, true},
        {"over the left edge", -3, 10, {}, true},
        {"over the bottom edge", 10, 198, {}, true},
        {"touching the right edge", 400, 10, {}, true},
        {"beyond the right edge", 400.5f, 10, {}, false},
        {"beyond the left edge", -4.5f, 10, {}, false},
        {"above", 10, -4.5f, {}, false},
        {"below", 10, 200.5f, {}, false},
        {"inside its clip", 10, 10, SDL_Rect{8, 8, 4, 4}, true},
        {"beyond its clip", 20, 10, SDL_Rect{8, 8, 4, 4}, false},
        {"outside the frame within a clip past it", 401, 10, SDL_Rect{0, 0, 800, 200}, false},
    };
    for (const Case& c : cases) {
        const SDL_Vertex triangle[3] = {{{c.x, c.y}, {255, 255, 255, 255}, {0, 0}},
                                        {{c.x + 4, c.y}, {255, 255, 255, 255}, {1, 0}},
                                        {{c.x, c.y + 4}, {255, 255, 255, 255}, {0, 1}}};
        FramePicture picture;
        picture.Begin(400, 200, {0, 0, 0, 255});
        picture.Add(&texture, c.clip, triangle, 3);
        EXPECT_EQ(!picture.Empty(), c.kept) << c.where;
    }
}

// A picture is sampled at its nearest texel only where that gives the pixels smoothing gives: at its
// own size, moved by whole pixels, in every triangle of the call.
TEST(FramePictureTest, ShowsOneToOneOnlyAtItsOwnSizeMovedByWholePixels) {
    Texture texture(Solid(255));  // 4x4
    struct Case {
        const char* how;
        float x, y;    // where the texel corner (0, 0) lands
        float sx, sy;  // pixels a texel takes
        float turn;    // the second corner's y for a turned quad, else 0
        bool second;   // a second triangle elsewhere in the same call
        float secondX;
        bool oneToOne;
    };
    const Case cases[] = {
        {"at its size, on whole pixels", 12, 7, 1, 1, 0, false, 0, true},
        {"off the frame's corner by whole pixels", -3, -2, 1, 1, 0, false, 0, true},
        {"two triangles each on whole pixels", 12, 7, 1, 1, 0, true, 40, true},
        {"half a pixel over", 12.5f, 7, 1, 1, 0, false, 0, false},
        {"a hair over", 12.001f, 7, 1, 1, 0, false, 0, false},
        {"scaled up", 12, 7, 2, 2, 0, false, 0, false},
        {"squeezed on one side", 12, 7, 1, 0.5f, 0, false, 0, false},
        {"turned", 12, 7, 1, 1, 1, false, 0, false},
        {"a second triangle off whole pixels", 12, 7, 1, 1, 0, true, 40.5f, false},
    };
    for (const Case& c : cases) {
        const SDL_Color white{255, 255, 255, 255};
        auto triangle = [&](float x) {
            return std::vector<SDL_Vertex>{{{x, c.y}, white, {0, 0}},
                                           {{x + 4 * c.sx, c.y + c.turn}, white, {1, 0}},
                                           {{x, c.y + 4 * c.sy}, white, {0, 1}}};
        };
        std::vector<SDL_Vertex> v = triangle(c.x);
        if (c.second) {
            const std::vector<SDL_Vertex> more = triangle(c.secondX);
            v.insert(v.end(), more.begin(), more.end());
        }
        FramePicture picture;
        picture.Begin(400, 200, {0, 0, 0, 255});
        picture.Add(&texture, {}, v.data(), v.size());
        ASSERT_EQ(picture.Calls().size(), 1u) << c.how;
        EXPECT_EQ(picture.OneToOne(picture.Calls()[0]), c.oneToOne) << c.how;
    }
    FramePicture plain;
    plain.Begin(400, 200, {0, 0, 0, 255});
    const SDL_Vertex fill[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                {{4, 0}, {255, 255, 255, 255}, {0, 0}},
                                {{0, 4}, {255, 255, 255, 255}, {0, 0}}};
    plain.Add(nullptr, {}, fill, 3);
    EXPECT_FALSE(plain.OneToOne(plain.Calls()[0])) << "a plain colour has no texels";
}

}  // namespace
}  // namespace engine::test
