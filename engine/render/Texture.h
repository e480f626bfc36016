#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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

// An image turned into a GPU (or software) texture lazily for each renderer that draws it: the same
// sprite serves a window and a headless frame alike, and images load before any renderer exists.
//
// A texture read from a PNG file knows only its size until it is first drawn: nothing a frame does
// not show is decoded, and once its pixels are uploaded they are freed (they are read again from the
// file should another renderer ask). A texture made from a surface keeps its pixels.
class Texture {
public:
    // The largest image accepted a side: a small file can declare a huge image, and its pixels must
    // never be allocated.
    static constexpr std::uint32_t kMaxSide = 8192;

    // Takes the surface; null (and a log line naming source) when it cannot be converted.
    static std::shared_ptr<Texture> FromSurface(SurfacePtr surface, std::string_view source);
    // A PNG file whose header gives a size within bounds; null and one log line when it is missing,
    // not a PNG or too large. Its pixels are decoded when first needed.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    // The same, with the line in error instead of the log.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, std::string& error);
    // What keeps a file from being decoded as an image of at most kMaxSide pixels a side, or "";
    // the size the header gives goes to width and height when asked for.
    static std::string CheckPngHeader(const std::filesystem::path& file, int* width = nullptr, int* height = nullptr);

    // Decodes on worker threads the pixels of every texture given that renderer has no texture of
    // yet, so that a frame showing many new images waits for them side by side, not one by one.
    static void Prepare(const std::vector<const Texture*>& textures, SDL_Renderer* renderer);
    // How many workers decode that many images on that many usable cores: none (the frame's own
    // thread decodes them) for one image or one core, where a thread would only add its start-up
    // and the cost of taking turns; one per core otherwise, at most eight.
    static size_t DecodeWorkers(size_t images, int usableCores);

    explicit Texture(SurfacePtr rgbaSurface);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Never shared by two textures of a run, even when one is freed and another takes its address (a
    // text redrawn with new words): what tells one frame's pictures from the last one's.
    std::uint64_t Id() const { return id_; }
    // The PNG file the pixels come from; empty for a texture made from a surface.
    const std::filesystem::path& File() const { return file_; }
    // Whether the pixels can be had: decoded, or decoding now succeeds (the asset check's question).
    bool Decodes() const;
    // Whether every pixel is fully opaque; known once a texture has been made for a renderer (false
    // before).
    bool Opaque() const { return opaque_; }

    // The texture for this renderer, made on first use; null when the renderer refuses it.
    SDL_Texture* For(SDL_Renderer* renderer) const;

    // Drops every texture made for a renderer. Runs before that renderer is destroyed, because
    // destroying a renderer frees its textures behind our back.
    static void ForgetRenderer(SDL_Renderer* renderer);

private:
    Texture(std::filesystem::path file, int width, int height);
    bool HasTextureFor(SDL_Renderer* renderer) const;
    // Decodes the file's pixels if they are not in memory; false (and one line) when it cannot.
    bool EnsurePixels() const;
    static SurfacePtr Decode(const std::filesystem::path& file);

    std::uint64_t id_;
    std::filesystem::path file_;  // empty for a texture made from a surface
    int width_ = 0;
    int height_ = 0;
    mutable SurfacePtr surface_;
    mutable bool decodeFailed_ = false;
    mutable bool opaque_ = false;
    mutable std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> perRenderer_;
    mutable std::vector<SDL_Renderer*> refused_;
};

}  // namespace engine
