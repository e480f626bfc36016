/*
 * Checks the colour filter at two levels: single colours go through Simulate, and a two-pixel SDL
 * surface goes through Apply, whose result is compared with what Simulate gives for the same
 * input. Most colour checks use a summed channel distance, which leaves room for rounding without
 * fixing exact outputs. Parsing of the kinds' names is tested apart from both.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/VisionFilter.h"

namespace engine {
namespace {

using Rgb = VisionFilter::Rgb;

// The channels widen to int before the subtraction, so a negative step does not wrap; the sum runs
// from 0 for equal colours to 765 for black against white.
int Difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The classic confusion pairs of each kind come out (nearly) one colour, while a pair that kind still
// tells apart stays apart: the matrices are each kind's own, not a blur.
TEST(VisionFilterTest, MergesTheColoursEachKindConfuses) {
    struct Case {
        const char* what;
        Vision vision;
        Rgb a, b;
        bool merged;
    };
    const Case cases[] = {
        {"deuteranopia: a tomato red and an olive green", Vision::Deuteranopia, {200, 90, 40}, {150, 125, 50}, true},
        {"protanopia: a red and a darker green", Vision::Protanopia, {200, 40, 40}, {90, 90, 40}, true},
        {"tritanopia: a sky blue and a sea green", Vision::Tritanopia, {60, 170, 220}, {60, 180, 170}, true},
        {"deuteranopia still tells blue from yellow", Vision::Deuteranopia, {40, 80, 220}, {220, 200, 40}, false},
    };
    for (const Case& c : cases) {
        const int seen = Difference(VisionFilter::Simulate(c.a, c.vision), VisionFilter::Simulate(c.b, c.vision));
        if (c.merged) {
            EXPECT_LT(seen, 30) << c.what;
            // This can be stricter than the limit of 30: the sky blue and sea green start only 0 +
            // 10 + 50 = 60 apart, so seen must be 19 or less.
            EXPECT_GT(Difference(c.a, c.b), 3 * seen) << c.what << ": the pair was far apart to begin with";
        } else {
            EXPECT_GT(seen, 200) << c.what;
        }
    }
}

TEST(VisionFilterTest, LeavesGreysAndNormalVisionAlone) {
    for (Vision vision : {Vision::Deuteranopia, Vision::Protanopia, Vision::Tritanopia}) {
        for (int level : {0, 37, 128, 200, 255}) {
            const auto v = static_cast<std::uint8_t>(level);
            const Rgb seen = VisionFilter::Simulate({v, v, v}, vision);
            // The limit is for the three channels together, so each may be off by one.
            EXPECT_LE(Difference(seen, {v, v, v}), 3) << "grey " << level;
        }
    }
    EXPECT_EQ(VisionFilter::Simulate({200, 40, 40}, Vision::Normal), (Rgb{200, 40, 40}));
}

TEST(VisionFilterTest, FiltersASurfaceInPlaceKeepingAlpha) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // An alpha other than 255 shows that the filter carries it over instead of writing an opaque
    // pixel.
    pixels[0] = SDL_MapRGBA(surface->format, 200, 40, 40, 128);
    pixels[1] = SDL_MapRGBA(surface->format, 90, 90, 90, 255);
    VisionFilter::Apply(*surface, Vision::Protanopia);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixels[0], surface->format, &r, &g, &b, &a);
    EXPECT_EQ((Rgb{r, g, b}), VisionFilter::Simulate({200, 40, 40}, Vision::Protanopia));
    EXPECT_EQ(a, 128);
    SDL_GetRGBA(pixels[1], surface->format, &r, &g, &b, &a);
    EXPECT_LE(Difference({r, g, b}, {90, 90, 90}), 3);
    SDL_FreeSurface(surface);
}

TEST(VisionFilterTest, ParsesTheKindsByName) {
    EXPECT_EQ(VisionFilter::Parse("deuteranopia"), Vision::Deuteranopia);
    EXPECT_EQ(VisionFilter::Parse("protanopia"), Vision::Protanopia);
    EXPECT_EQ(VisionFilter::Parse("tritanopia"), Vision::Tritanopia);
    // Matching is case-sensitive, so a capital letter gives no kind at all.
    EXPECT_EQ(VisionFilter::Parse("Deuteranopia"), std::nullopt);
    EXPECT_EQ(VisionFilter::Parse(""), std::nullopt);
}

}  // namespace
}  // namespace engine
