#include "tools/contactsheet/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace {

uint8_t Premultiply(uint8_t channel, uint8_t alpha) { return static_cast<uint8_t>((channel * alpha + 127) / 255); }

}  // namespace

Picture::Picture(int w, int h, uint32_t rgba)
    : width_(std::max(w, 0)),
      height_(std::max(h, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    FillRect(0, 0, width_, height_, rgba);
}

Picture Picture::Load(const std::string& path, std::string& error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        error = IMG_GetError();
        return {};
    }
    Picture picture = FromSurface(surface);
    SDL_FreeSurface(surface);
    if (picture.Empty()) error = "empty or unreadable pixel data";
    return picture;
}

Picture Picture::FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return {};
    Picture picture;
    picture.width_ = rgba->w;
    picture.height_ = rgba->h;
    picture.pixels_.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        uint8_t* out = picture.pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t a = row[x * 4 + 3];
            out[x * 4 + 0] = Premultiply(row[x * 4 + 0], a);
            out[x * 4 + 1] = Premultiply(row[x * 4 + 1], a);
            out[x * 4 + 2] = Premultiply(row[x * 4 + 2], a);
            out[x * 4 + 3] = a;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

bool Picture::SavePng(const std::string& path, std::string& error) const {
    if (Empty()) {
        error = "nothing to write";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        const uint8_t* in = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4;
        for (int x = 0; x < width_; ++x) {
            const uint8_t a = in[x * 4 + 3];
            for (int c = 0; c < 3; ++c) {
                row[x * 4 + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (in[x * 4 + c] * 255 + a / 2) / a));
            }
            row[x * 4 + 3] = a;
        }
    }
    SDL_UnlockSurface(surface);
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

Picture Picture::ShrunkToFit(int maxWidth, int maxHeight) const {
    if (Empty() || maxWidth <= 0 || maxHeight <= 0) return {};
    const double scale = std::min({1.0, double(maxWidth) / width_, double(maxHeight) / height_});
    if (scale >= 1.0) return *this;
    Picture out;
    out.width_ = std::max(1, int(std::lround(width_ * scale)));
    out.height_ = std::max(1, int(std::lround(height_ * scale)));
    out.pixels_.resize(static_cast<size_t>(out.width_) * static_cast<size_t>(out.height_) * 4);
    const double sx = double(width_) / out.width_;
    const double sy = double(height_) / out.height_;
    // Each output pixel averages the source area it covers, weighting the cut pixels at its border.
    for (int oy = 0; oy < out.height_; ++oy) {
        const double y0 = oy * sy, y1 = y0 + sy;
        for (int ox = 0; ox < out.width_; ++ox) {
            const double x0 = ox * sx, x1 = x0 + sx;
            double sum[4] = {0, 0, 0, 0};
            double total = 0;
            for (int y = int(y0); y < std::min(height_, int(std::ceil(y1))); ++y) {
                const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
                for (int x = int(x0); x < std::min(width_, int(std::ceil(x1))); ++x) {
                    const double w = wy * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
                    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                    total += w;
                }
            }
            uint8_t* o = &out.pixels_[(static_cast<size_t>(oy) * out.width_ + ox) * 4];
            for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>(std::lround(total > 0 ? sum[c] / total : 0));
        }
    }
    return out;
}

void Picture::Draw(const Picture& top, int x, int y) {
    const int xStart = std::max(0, x), xEnd = std::min(width_, x + top.width_);
    const int yStart = std::max(0, y), yEnd = std::min(height_, y + top.height_);
    for (int py = yStart; py < yEnd; ++py) {
        for (int px = xStart; px < xEnd; ++px) {
            const uint8_t* s = &top.pixels_[(static_cast<size_t>(py - y) * top.width_ + (px - x)) * 4];
            uint8_t* d = &pixels_[(static_cast<size_t>(py) * width_ + px) * 4];
            const int keep = 255 - s[3];
            for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(s[c] + (d[c] * keep + 127) / 255);
        }
    }
}

void Picture::FillRect(int x, int y, int w, int h, uint32_t rgba) {
    const auto a = static_cast<uint8_t>(rgba & 0xFF);
    const uint8_t colour[4] = {Premultiply(static_cast<uint8_t>(rgba >> 24), a),
                               Premultiply(static_cast<uint8_t>(rgba >> 16), a),
                               Premultiply(static_cast<uint8_t>(rgba >> 8), a), a};
    for (int py = std::max(0, y); py < std::min(height_, y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(width_, x + w); ++px) {
            std::copy(colour, colour + 4, &pixels_[(static_cast<size_t>(py) * width_ + px) * 4]);
        }
    }
}
