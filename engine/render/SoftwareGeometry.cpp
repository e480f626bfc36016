#include "engine/render/SoftwareGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Half the filler's range: it works on positions cut to whole pixels, which moves its area a little.
constexpr double kBudget = 1u << 30;
// Each cut quarters the area; eight cuts (65536 pieces) bring the largest picture a texture may have,
// tilted at twice its size over a 4K frame, within the budget, so a triangle that needs more covers
// hundreds of screens and is not drawn.
constexpr int kMostCuts = 8;

// The largest texel coordinate the filler can meet in the triangle: the picture's side, or more where a
// coordinate lies outside it. Taken from the picture, not the corners, so both halves of a quad are cut
// alike and their pieces meet along the diagonal.
double TexelReach(const SDL_Vertex* t, int textureWidth, int textureHeight) {
    double reach = 1;
    for (int i = 0; i < 3; ++i)
        reach = std::max({reach, double{std::fabs(t[i].tex_coord.x)}, double{std::fabs(t[i].tex_coord.y)}});
    return reach * std::max(textureWidth, textureHeight);
}

// The filler's product of texel coordinate and area, over the budget; NaN for a broken triangle.
double Load(const SDL_Vertex* t, int textureWidth, int textureHeight) {
    const SDL_FPoint a = t[0].position, b = t[1].position, c = t[2].position;
    const double cross = std::fabs(double{b.x - a.x} * double{c.y - a.y} - double{b.y - a.y} * double{c.x - a.x});
    // One fractional bit of fixed point makes the filler's doubled area four times the doubled area in pixels.
    return TexelReach(t, textureWidth, textureHeight) * 4.0 * cross / kBudget;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mid = [](float x, float y) { return (x + y) * 0.5f; };
    const auto channel = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{mid(a.position.x, b.position.x), mid(a.position.y, b.position.y)},
            {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
             channel(a.color.a, b.color.a)},
            {mid(a.tex_coord.x, b.tex_coord.x), mid(a.tex_coord.y, b.tex_coord.y)}};
}

void CutInto(const SDL_Vertex* t, int cuts, std::vector<SDL_Vertex>& out) {
    if (cuts == 0) {
        out.insert(out.end(), t, t + 3);
        return;
    }
    const SDL_Vertex ab = Midpoint(t[0], t[1]), bc = Midpoint(t[1], t[2]), ca = Midpoint(t[2], t[0]);
    const SDL_Vertex quarters[4][3] = {{t[0], ab, ca}, {ab, t[1], bc}, {ca, bc, t[2]}, {ab, bc, ca}};
    for (const auto& quarter : quarters) CutInto(quarter, cuts - 1, out);
}

void Geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* first, size_t count) {
    if (count > 0) SDL_RenderGeometry(renderer, texture, first, static_cast<int>(count), nullptr, 0);
}

}  // namespace

bool SoftwareGeometry::Fits(const SDL_Vertex* triangle, int textureWidth, int textureHeight) {
    return Load(triangle, textureWidth, textureHeight) < 1.0;
}

bool SoftwareGeometry::IsRectangle(const SDL_Vertex* v) {
    const SDL_Vertex* second = v + 3;
    int shared = 0;
    const SDL_Vertex* own[2] = {nullptr, nullptr};  // each triangle's corner the other lacks
    for (int j = 0; j < 3; ++j) {
        const bool inFirst = SameVertex(second[j], v[0]) || SameVertex(second[j], v[1]) || SameVertex(second[j], v[2]);
        if (inFirst)
            ++shared;
        else
            own[1] = &second[j];
    }
    for (int i = 0; i < 3; ++i)
        if (!SameVertex(v[i], second[0]) && !SameVertex(v[i], second[1]) && !SameVertex(v[i], second[2]))
            own[0] = &v[i];
    if (shared != 2 || !own[0] || !own[1]) return false;

    float left = v[0].position.x, right = left, top = v[0].position.y, bottom = top;
    for (int i = 0; i < 6; ++i) {
        left = std::min(left, v[i].position.x), right = std::max(right, v[i].position.x);
        top = std::min(top, v[i].position.y), bottom = std::max(bottom, v[i].position.y);
    }
    if (!(left < right && top < bottom)) return false;
    for (int i = 0; i < 6; ++i) {
        const SDL_Vertex& p = v[i];
        if ((p.position.x != left && p.position.x != right) || (p.position.y != top && p.position.y != bottom))
            return false;
        if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
            p.color.a != v[0].color.a)
            return false;
        if (!(p.tex_coord.x >= 0 && p.tex_coord.x <= 1 && p.tex_coord.y >= 0 && p.tex_coord.y <= 1)) return false;
    }
    // SDL finds the rectangle from the corner nearest the origin and the one farthest, so those two are
    // the shared ones; each triangle's own corner is one of the other two.
    const auto offDiagonal = [&](const SDL_Vertex* p) {
        return (p->position.x == right && p->position.y == top) || (p->position.x == left && p->position.y == bottom);
    };
    return offDiagonal(own[0]) && offDiagonal(own[1]) && own[0]->position.x != own[1]->position.x;
}

void SoftwareGeometry::Cut(const SDL_Vertex* triangle, int textureWidth, int textureHeight,
                           std::vector<SDL_Vertex>& out) {
    const double load = Load(triangle, textureWidth, textureHeight);
    if (!std::isfinite(load)) return;
    int cuts = 0;
    for (double left = load; left >= 1.0 && cuts <= kMostCuts; left /= 4) ++cuts;
    if (cuts > kMostCuts) return;
    CutInto(triangle, cuts, out);
}

void SoftwareGeometry::Draw(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    int width = 0, height = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
        Geometry(renderer, texture, vertices.data(), vertices.size());
        return;
    }
    // Triangles that fit are drawn together, paired by SDL as it likes: any pairing of them is safe.
    std::vector<SDL_Vertex> pieces;
    size_t pending = 0;  // the first vertex not handed to SDL yet
    for (size_t i = 0; i + 3 <= vertices.size();) {
        const SDL_Vertex* at = vertices.data() + i;
        const bool rectangle = i + 6 <= vertices.size() && IsRectangle(at);
        const size_t count = rectangle ? 6 : 3;
        if (Fits(at, width, height) && (!rectangle || Fits(at + 3, width, height))) {
            i += count;
            continue;
        }
        Geometry(renderer, texture, vertices.data() + pending, i - pending);
        if (rectangle) {
            Geometry(renderer, texture, at, count);
        } else {
            pieces.clear();
            Cut(at, width, height, pieces);
            Geometry(renderer, texture, pieces.data(), pieces.size());
        }
        i += count;
        pending = i;
    }
    Geometry(renderer, texture, vertices.data() + pending, vertices.size() - pending);
}

}  // namespace engine
