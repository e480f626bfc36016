#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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
        Log::Warning("texture '" + std::string(source) + "': no image");
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) {
            Log::Warning("texture '" + std::string(source) + "': cannot convert the image: " + SDL_GetError());
            return nullptr;
        }
    }
    return std::make_shared<Texture>(std::move(surface));
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    SurfacePtr surface(IMG_Load(file.string().c_str()));
    if (!surface) {
        Log::Warning("image '" + file.string() + "' cannot be read: " + IMG_GetError());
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
        Log::Warning(std::string("texture cannot be made for the renderer: ") + SDL_GetError());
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
