#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SoftwareGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// A picture larger than the frame, drawn at its own size (10 pixels a unit, 20 pixels a unit on
// screen): 1024 pixels make a 2048-pixel square over the 400x200 frame, whose triangles are far past
// what SDL's software filler can sum.
class SoftwareGeometryTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Quadrants, image y down: red top-left, green top-right, blue bottom-left, white bottom-right.
        assets.WritePng("Test/Large", 1024, 1024, [](int x, int y) {
            if (y < 512) return x < 512 ? kRed : kGreen;
            return x < 512 ? kBlue : kWhite;
        });
    }
};

// Tilted, its triangles go to the filler; upright, SDL copies the quad as a rectangle.
TEST_F(SoftwareGeometryTest, APictureOfAnySizeTheCheckAcceptsIsDrawnTiltedOrUpright) {
    Object* large = Object::Create("Large");
    large->AddBehaviour<SpriteRenderer>()->sprite = Sprites::Load("Test/Large");
    for (const float degrees : {10.0f, 0.0f}) {
        SCOPED_TRACE(degrees);
        large->SetLocalRotation(degrees);
        Draw();
        EXPECT_EQ(At(-2, 2), kRed);
        EXPECT_EQ(At(2, 2), kGreen);
        EXPECT_EQ(At(-2, -2), kBlue);
        EXPECT_EQ(At(2, -2), kWhite);
    }
}

SDL_Vertex V(float x, float y, float u, float v, SDL_Color c = {255, 255, 255, 255}) { return {{x, y}, c, {u, v}}; }

// A quad as the engine's meshes emit it: top-left, top-right, bottom-right; top-left, bottom-right, bottom-left.
std::vector<SDL_Vertex> Quad(float left, float top, float right, float bottom) {
    return {V(left, top, 0, 0), V(right, top, 1, 0),    V(right, bottom, 1, 1),
            V(left, top, 0, 0), V(right, bottom, 1, 1), V(left, bottom, 0, 1)};
}

TEST(SoftwareGeometry, AnUprightQuadInOneColourIsTheRectangleSdlCopies) {
    EXPECT_TRUE(SoftwareGeometry::IsRectangle(Quad(0, 0, 2000, 1500).data()));

    struct Case {
        const char* name;
        void (*spoil)(std::vector<SDL_Vertex>&);
    };
    const Case cases[] = {
        {"tilted",
         [](std::vector<SDL_Vertex>& q) { q[1].position.y += 1, q[2].position.y += 1, q[4].position.y += 1; }},
        {"two colours",
         [](std::vector<SDL_Vertex>& q) {
             q[5].color = {255, 0, 0, 255};
         }},
        // Mirrored on screen, the shared diagonal runs from top-right to bottom-left: SDL fills triangles.
        {"other diagonal",
         [](std::vector<SDL_Vertex>& q) {
             for (SDL_Vertex& v : q) v.position.x = 2000 - v.position.x;
         }},
        {"no shared corner", [](std::vector<SDL_Vertex>& q) { q[3].tex_coord.x = 0.5f; }},
        {"texture beyond the picture",
         [](std::vector<SDL_Vertex>& q) { q[1].tex_coord.x = q[2].tex_coord.x = q[4].tex_coord.x = 2; }},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Vertex> quad = Quad(0, 0, 2000, 1500);
        c.spoil(quad);
        EXPECT_FALSE(SoftwareGeometry::IsRectangle(quad.data())) << c.name;
    }
}

double Area(const SDL_Vertex* t) {
    const SDL_FPoint a = t[0].position, b = t[1].position, c = t[2].position;
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST(SoftwareGeometry, ATriangleTooLargeForTheFillerIsCutIntoPiecesThatFitAndCoverIt) {
    // A 2048-pixel tilted square of a 1024-pixel picture: either half is past the filler's range.
    const SDL_Vertex large[3] = {V(-300, -200, 0, 0), V(1700, 100, 1, 0), V(1400, 2100, 1, 1)};
    ASSERT_FALSE(SoftwareGeometry::Fits(large, 1024, 1024));
    // The same triangle of a small picture, and a small triangle of the large one, fit as they are.
    EXPECT_TRUE(SoftwareGeometry::Fits(large, 50, 50));
    const SDL_Vertex small[3] = {V(0, 0, 0, 0), V(100, 10, 1, 0), V(90, 110, 1, 1)};
    EXPECT_TRUE(SoftwareGeometry::Fits(small, 1024, 1024));

    std::vector<SDL_Vertex> pieces;
    SoftwareGeometry::Cut(large, 1024, 1024, pieces);
    ASSERT_GT(pieces.size(), 3u);
    ASSERT_EQ(pieces.size() % 3, 0u);
    double covered = 0;
    for (size_t i = 0; i < pieces.size(); i += 3) {
        EXPECT_TRUE(SoftwareGeometry::Fits(&pieces[i], 1024, 1024));
        covered += Area(&pieces[i]);
    }
    EXPECT_NEAR(covered, Area(large), Area(large) * 1e-4);

    // Nothing is drawn of what cannot be: a broken corner, or a triangle over hundreds of screens.
    pieces.clear();
    const SDL_Vertex broken[3] = {V(NAN, 0, 0, 0), V(100, 0, 1, 0), V(0, 100, 0, 1)};
    SoftwareGeometry::Cut(broken, 1024, 1024, pieces);
    const SDL_Vertex vast[3] = {V(0, 0, 0, 0), V(1e6f, 0, 1, 0), V(0, 1e6f, 0, 1)};
    SoftwareGeometry::Cut(vast, 1024, 1024, pieces);
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace engine::test
