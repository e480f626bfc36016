#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// SDL's software renderer (the headless frame's, and a window's without a GPU) fills a textured
// triangle with 32-bit fixed-point sums; one of them is a corner's texel coordinate times eight times
// the triangle's area in pixels. Past 2^31 it wraps and the filler reads outside the picture: a
// 1024-pixel picture drawn tilted at its own size in a 1080-pixel frame crashes it. Two triangles
// that make an upright rectangle in one colour it copies as a rectangle instead, which sums nothing of
// the kind, so backgrounds of any size are safe as they are.
//
// Draw hands SDL a triangle list as SDL_RenderGeometry would, except that a triangle too large for
// the filler is cut into pieces that fit, and a rectangle too large is given to SDL alone in its call,
// where nothing else can pair with its triangles and it is always copied as the rectangle.
class SoftwareGeometry {
public:
    // Every three vertices a triangle; texture may be null (a plain fill sums no texel).
    static void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);

    // Whether the filler's sums stay in range for this triangle of a picture of that size.
    static bool Fits(const SDL_Vertex* triangle, int textureWidth, int textureHeight);
    // Whether the six vertices are two triangles that SDL copies as one upright rectangle: two shared
    // corners (the rectangle's top-left and bottom-right on screen), one colour, texture coordinates
    // within the picture.
    static bool IsRectangle(const SDL_Vertex* twoTriangles);
    // The triangle cut into quarters until every piece fits, appended to out; nothing when even the
    // finest cut does not (a triangle over hundreds of screens).
    static void Cut(const SDL_Vertex* triangle, int textureWidth, int textureHeight, std::vector<SDL_Vertex>& out);
};

}  // namespace engine
