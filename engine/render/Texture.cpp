#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Every live texture, so a renderer going away can take back what it made. No threads touch it.
// Never destroyed: textures held by other statics (the sprite cache) die at exit after it would.
std::vector<const Texture*>& LiveTextures() {
    static auto* live = new std::vector<const Texture*>();
    return *live;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface, std::string_view source) {
    if (!surface) {
        Log::Line("texture '" + std::string(source) + "': no image");
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) {
            Log::Line("texture '" + std::string(source) + "': cannot convert the image: " + SDL_GetError());
            return nullptr;
        }
    }
    return std::make_shared<Texture>(std::move(surface));
}

// The decoded size from the PNG header (the first chunk is IHDR: width and height, big-endian), read
// before decoding: a small file may claim gigabytes of pixels.
std::string Texture::CheckPngHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return "too short for a PNG";
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) || !std::equal(head + 12, head + 16, "IHDR"))
        return "not a PNG image";
    const auto big = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    const std::uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return std::to_string(w) + "x" + std::to_string(h) + " pixels, outside 1 to " + std::to_string(kMaxSide) + " a side";
    return "";
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    if (const std::string fault = CheckPngHeader(file); !fault.empty()) {
        Log::Line("image '" + file.string() + "' cannot be used: " + fault);
        return nullptr;
    }
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) {
        Log::Line("image '" + file.string() + "' cannot be read: " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(std::move(surface), file.string());
}

Texture::Texture(SurfacePtr rgbaSurface) : surface_(std::move(rgbaSurface)) { LiveTextures().push_back(this); }

Texture::~Texture() {
    for (const auto& [renderer, texture] : perRenderer_) SDL_DestroyTexture(texture);
    auto& live = LiveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int Texture::Width() const { return surface_ ? surface_->w : 0; }
int Texture::Height() const { return surface_ ? surface_->h : 0; }

SDL_Texture* Texture::For(SDL_Renderer* renderer) const {
    if (!renderer || !surface_) return nullptr;
    for (const auto& [r, texture] : perRenderer_) {
        if (r == renderer) return texture;
    }
    if (std::find(refused_.begin(), refused_.end(), renderer) != refused_.end()) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_.get());
    if (!texture) {
        // Once per renderer: a texture too large for the device would otherwise log every frame.
        Log::Line(std::string("texture cannot be made for the renderer: ") + SDL_GetError());
        refused_.push_back(renderer);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    perRenderer_.emplace_back(renderer, texture);
    return texture;
}

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    for (const Texture* t : LiveTextures()) {
        auto& made = t->perRenderer_;
        for (auto it = made.begin(); it != made.end();) {
            if (it->first == renderer) {
                SDL_DestroyTexture(it->second);
                it = made.erase(it);
            } else {
                ++it;
            }
        }
        auto& refused = t->refused_;
        refused.erase(std::remove(refused.begin(), refused.end(), renderer), refused.end());
    }
}

}  // namespace engine
