#include "engine/render/FramePicture.h"

#include <cstring>

#include "engine/render/Texture.h"

namespace engine {
namespace {

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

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
    if (count == 0) return;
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

}  // namespace engine
