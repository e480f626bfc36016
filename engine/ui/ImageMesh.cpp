#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One point of the rectangle given in normalised coordinates (0, 0 bottom-left), with its uv.
struct Corner {
    Vec2 local;
    Vec2 uv;
};

Corner At(const UiRect& rect, const UvRect& uv, Vec2 n) {
    return {rect.PointAt(n), {uv.u0 + (uv.u1 - uv.u0) * n.x, uv.v1 + (uv.v0 - uv.v1) * n.y}};
}

void Triangle(std::vector<DrawVertex>& out, const Affine2& m, Color color, const Corner& a, const Corner& b,
              const Corner& c) {
    out.push_back({m.Apply(a.local), color, a.uv});
    out.push_back({m.Apply(b.local), color, b.uv});
    out.push_back({m.Apply(c.local), color, c.uv});
}

// The quad between normalised corners lo and hi.
void Patch(std::vector<DrawVertex>& out, const Affine2& m, Color color, const UiRect& rect, const UvRect& uv, Vec2 lo,
           Vec2 hi) {
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const Corner bl = At(rect, uv, lo), br = At(rect, uv, {hi.x, lo.y});
    const Corner tl = At(rect, uv, {lo.x, hi.y}), tr = At(rect, uv, hi);
    Triangle(out, m, color, tl, tr, br);
    Triangle(out, m, color, tl, br, bl);
}

// Where the ray from the centre at this angle leaves the unit square, in normalised coordinates.
Vec2 SquareEdge(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float reach = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * reach, 0.5f + s * reach};
}

}  // namespace

void ImageMesh::Simple(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                       Color color) {
    Patch(out, matrix, color, rect, uv, {0, 0}, {1, 1});
}

void ImageMesh::Sliced(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                       Border local, Border texture, Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Borders wider than the rectangle shrink together so that the corners still meet.
    const float sx = local.left + local.right > rect.width ? rect.width / (local.left + local.right) : 1.0f;
    const float sy = local.bottom + local.top > rect.height ? rect.height / (local.bottom + local.top) : 1.0f;
    const float xs[4] = {0, local.left * sx / rect.width, 1 - local.right * sx / rect.width, 1};
    const float ys[4] = {0, local.bottom * sy / rect.height, 1 - local.top * sy / rect.height, 1};
    const float us[4] = {0, texture.left, 1 - texture.right, 1};
    const float vs[4] = {0, texture.bottom, 1 - texture.top, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const UiRect cell{rect.x + xs[col] * rect.width, rect.y + ys[row] * rect.height,
                              (xs[col + 1] - xs[col]) * rect.width, (ys[row + 1] - ys[row]) * rect.height};
            // The patch's uv corners: top-left and bottom-right of its share of the sprite.
            const UvRect part{uv.u0 + (uv.u1 - uv.u0) * us[col], uv.v1 + (uv.v0 - uv.v1) * vs[row + 1],
                              uv.u0 + (uv.u1 - uv.u0) * us[col + 1], uv.v1 + (uv.v0 - uv.v1) * vs[row]};
            Patch(out, matrix, color, cell, part, {0, 0}, {1, 1});
        }
    }
}

void ImageMesh::Horizontal(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                           float amount, int origin, Color color) {
    const float a = Clamp01(amount);
    if (origin == 1) {
        Patch(out, matrix, color, rect, uv, {1 - a, 0}, {1, 1});
    } else {
        Patch(out, matrix, color, rect, uv, {0, 0}, {a, 1});
    }
}

void ImageMesh::Vertical(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                         float amount, int origin, Color color) {
    const float a = Clamp01(amount);
    if (origin == 1) {
        Patch(out, matrix, color, rect, uv, {0, 1 - a}, {1, 1});
    } else {
        Patch(out, matrix, color, rect, uv, {0, 0}, {1, a});
    }
}

void ImageMesh::Radial360(std::vector<DrawVertex>& out, const Affine2& matrix, const UiRect& rect, const UvRect& uv,
                          float amount, int origin, bool clockwise, Color color) {
    const float a = Clamp01(amount);
    if (a <= 0) return;
    if (a >= 1) {
        Simple(out, matrix, rect, uv, color);
        return;
    }
    static const float kStartDegrees[4] = {-90, 0, 90, 180};
    const float start = kStartDegrees[std::clamp(origin, 0, 3)];
    const float sweep = (clockwise ? -360.0f : 360.0f) * a;
    // The fan's rim runs along the square's edges, so every corner inside the sweep is a rim point.
    std::vector<float> angles{start};
    const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    for (float c = std::floor((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; c < hi; c += 90.0f) {
        if (c > lo) corners.push_back(c);
    }
    if (clockwise) std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(start + sweep);
    const Corner centre = At(rect, uv, {0.5f, 0.5f});
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Corner p = At(rect, uv, SquareEdge(angles[i] * kDegToRad));
        const Corner q = At(rect, uv, SquareEdge(angles[i + 1] * kDegToRad));
        Triangle(out, matrix, color, centre, p, q);
    }
}

}  // namespace engine
