#pragma once
#include <string>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Pixels kept in memory as an RGBA surface, turned into a GPU (or software) texture lazily for
// each renderer that draws them: the same sprite serves a window and a headless frame alike, and
// images load before any renderer exists.
class Texture {
public:
    // Takes the surface; null (and a log line naming source) when it cannot be converted.
    static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string_view source);
    // A PNG file; null and one log line when it is missing, broken or too large.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    // What keeps a file from being decoded as an image of at most kMaxSide pixels a side, or "".
    static std::string CheckPngHeader(const std::filesystem::path& file);
    static constexpr std::uint32_t kMaxSide = 8192;

    explicit Texture(SurfacePtr rgbaSurface);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return surface_.get(); }

    // The texture for this renderer, made on first use; null when the renderer refuses it.
    SDL_Texture* For(SDL_Renderer* renderer) const;

    // Drops every texture made for a renderer. Runs before that renderer is destroyed, because
    // destroying a renderer frees its textures behind our back.
    static void ForgetRenderer(SDL_Renderer* renderer);

private:
    SurfacePtr surface_;
    mutable std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> perRenderer_;
    mutable std::vector<SDL_Renderer*> refused_;
};

}  // namespace engine
