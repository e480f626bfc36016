#include "engine/render/FramePicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether the vertices' bounds meet the area drawn to (the frame, within the clip when there is one).
// Bounds that only touch an edge count as meeting it, and a position that is not a number never
// compares as outside: only what surely covers no pixel is found outside.
bool Reaches(const SDL_Vertex* vertices, size_t count, int width, int height, const std::optional<SDL_Rect>& clip) {
    float left = 0, top = 0, right = static_cast<float>(width), bottom = static_cast<float>(height);
    if (clip) {
        left = std::max(left, static_cast<float>(clip->x));
        top = std::max(top, static_cast<float>(clip->y));
        right = std::min(right, static_cast<float>(clip->x) + static_cast<float>(clip->w));
        bottom = std::min(bottom, static_cast<float>(clip->y) + static_cast<float>(clip->h));
    }
    bool leftOf = true, rightOf = true, above = true, below = true;
    for (size_t i = 0; i < count; ++i) {
        const SDL_FPoint p = vertices[i].position;
        leftOf = leftOf && p.x < left;
        rightOf = rightOf && p.x > right;
        above = above && p.y < top;
        below = below && p.y > bottom;
    }
    return !(leftOf || rightOf || above || below);
}

}  // namespace

void FramePicture::Begin(int width, int height, SDL_Color clear) {
    width_ = width;
    height_ = height;
    clear_ = clear;
    calls_.clear();
    vertices_.clear();
}

void FramePicture::Add(const Texture* texture, const std::optional<SDL_Rect>& clip, const SDL_Vertex* vertices,
                       size_t count) {
    // What lies wholly off the frame (a carousel's cards beyond its edges) draws no pixel: left out,
    // its texture is neither decoded nor uploaded until it comes into view, and its moving does not
    // redraw a still screen.
    if (count == 0 || !Reaches(vertices, count, width_, height_, clip)) return;
    if (calls_.empty() || calls_.back().texture != texture || !SameClip(calls_.back().clip, clip))
        calls_.push_back({texture, texture ? texture->Id() : 0, clip, vertices_.size(), 0});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    calls_.back().vertexCount += count;
}

bool FramePicture::SameAs(const FramePicture& other) const {
    if (width_ != other.width_ || height_ != other.height_ || !SameColor(clear_, other.clear_)) return false;
    if (calls_.size() != other.calls_.size() || vertices_.size() != other.vertices_.size()) return false;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call& a = calls_[i];
        const Call& b = other.calls_[i];
        if (a.textureId != b.textureId || a.vertexCount != b.vertexCount || !SameClip(a.clip, b.clip)) return false;
    }
    // Bytes, not floats: -0 against 0 only draws a frame too many, and the vertex has no padding.
    static_assert(sizeof(SDL_Vertex) == sizeof(SDL_FPoint) + sizeof(SDL_Color) + sizeof(SDL_FPoint));
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

bool FramePicture::OneToOne(const Call& call) const {
    if (!call.texture || call.vertexCount == 0 || call.vertexCount % 3 != 0) return false;
    const auto w = static_cast<float>(call.texture->Width()), h = static_cast<float>(call.texture->Height());
    const SDL_Vertex* v = VerticesOf(call);
    for (size_t t = 0; t < call.vertexCount; t += 3) {
        const float dx = v[t].position.x - v[t].tex_coord.x * w, dy = v[t].position.y - v[t].tex_coord.y * h;
        if (dx != std::round(dx) || dy != std::round(dy)) return false;
        for (size_t i = t + 1; i < t + 3; ++i)
            if (v[i].position.x - v[i].tex_coord.x * w != dx || v[i].position.y - v[i].tex_coord.y * h != dy)
                return false;
    }
    return true;
}

}  // namespace engine
