#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Triangles for the ways an image covers its rectangle. Every function maps a rectangle in the
// object's local space (design pixels) through matrix into the world, with the sprite's uv corners
// stretched over it: uv's top-left on the rectangle's top-left.
class ImageMesh {
public:
    // Border widths in local units; shrunk evenly when the rectangle is too small for them.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    static void Simple(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                       Color color);
    // Nine patches: corners keep their size, edges stretch one way, the centre both ways. texture
    // gives the border widths as fractions of the sprite (left, bottom, right, top of its uv span).
    static void Sliced(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                       Border local, Border texture, Color color);
    // The part of the rectangle from origin covering amount (0..1) of its width (origin 0 left,
    // 1 right) or height (origin 0 bottom, 1 top).
    static void Horizontal(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                           float amount, int origin, Color color);
    static void Vertical(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                         float amount, int origin, Color color);
    // A pie slice from the centre, starting at origin (0 bottom, 1 right, 2 top, 3 left) and sweeping
    // amount of the full turn, clockwise or not.
    static void Radial360(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                          float amount, int origin, bool clockwise, Color color);
};

}  // namespace engine
