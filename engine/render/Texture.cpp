#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Processors.h"

namespace engine {
namespace {

// Every live texture, so a renderer going away can take back what it made. No threads touch it.
// Never destroyed: textures held by other statics (the sprite cache) die at exit after it would.
std::vector<const Texture*>& LiveTextures() {
    static auto* live = new std::vector<const Texture*>();
    return *live;
}

// Whether no pixel of an RGBA32 surface lets anything through: the alpha is each pixel's last byte in
// memory. A picture with transparent corners is told at its first pixel.
bool AllOpaque(const SDL_Surface& rgba) {
    for (int y = 0; y < rgba.h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x)
            if (row[4 * x + 3] != 255) return false;
    }
    return true;
}

bool RendererTakes(SDL_Renderer* renderer, Uint32 format) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) !=
           info.texture_formats + info.num_texture_formats;
}

// Rows converted at a time when a picture kept in its file's own format is uploaded.
constexpr int kBandRows = 64;

// The renderer's RGBA32 texture of decoded pixels in any format, and whether they are all opaque.
// Pixels in another format (an indexed PNG, a quarter of the size) are converted and uploaded a band
// of rows at a time, so their whole RGBA copy never stands beside the renderer's: a room's background
// would otherwise briefly need twice its texture's memory while the screen loads. The conversion of
// each pixel is SDL's, as for the whole picture at once.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface& pixels, bool& opaque) {
    if (pixels.format->format == SDL_PIXELFORMAT_RGBA32 || !RendererTakes(renderer, SDL_PIXELFORMAT_RGBA32)) {
        SurfacePtr converted;
        SDL_Surface* rgba = &pixels;
        if (pixels.format->format != SDL_PIXELFORMAT_RGBA32) {
            converted.reset(SDL_ConvertSurfaceFormat(&pixels, SDL_PIXELFORMAT_RGBA32, 0));
            if (!converted) return nullptr;
            rgba = converted.get();
        }
        opaque = AllOpaque(*rgba);
        return SDL_CreateTextureFromSurface(renderer, rgba);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h);
    if (!texture) return nullptr;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(&pixels, &key) == 0;
    opaque = true;
    for (int y = 0; y < pixels.h; y += kBandRows) {
        const int rows = std::min(kBandRows, pixels.h - y);
        SurfacePtr band(SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<char*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch, pixels.w, rows,
            pixels.format->BitsPerPixel, pixels.pitch, pixels.format->format));
        bool ok = band != nullptr;
        if (ok && pixels.format->palette) ok = SDL_SetSurfacePalette(band.get(), pixels.format->palette) == 0;
        if (ok && keyed) ok = SDL_SetColorKey(band.get(), SDL_TRUE, key) == 0;
        const SurfacePtr rgba(ok ? SDL_ConvertSurfaceFormat(band.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
        const SDL_Rect rowsRect{0, y, pixels.w, rows};
        if (!rgba || SDL_UpdateTexture(texture, &rowsRect, rgba->pixels, rgba->pitch) != 0) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        opaque = opaque && AllOpaque(*rgba);
    }
    return texture;
}

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

// The result has an empty file_, which is what later tells For to keep the surface instead of
// freeing it after the upload.
std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface, std::string_view source) {
    if (!surface) {
        Log::Warning("texture '" + std::string(source) + "': no image");
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The conversion reads the old surface before reset frees it. If it fails, reset stores
        // null and the old surface is still freed.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) {
            Log::Warning("texture '" + std::string(source) + "': cannot convert the image: " + SDL_GetError());
            return nullptr;
        }
    }
    return std::make_shared<Texture>(std::move(surface));
}

// The decoded size from the PNG header (the first chunk is IHDR: width and height, big-endian), read
// before decoding: a small file may claim gigabytes of pixels.
std::string Texture::CheckPngHeader(const std::filesystem::path& file, int* width, int* height) {
    // A folder opens as a stream here and then reads as nothing, which would pass for a short file.
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) return "it does not exist";
    if (type == std::filesystem::file_type::directory) return "it is a folder, not a PNG file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "it cannot be opened";
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return "too short for a PNG";
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) || !std::equal(head + 12, head + 16, "IHDR"))
        return "not a PNG image";
    const auto big = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    const std::uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return std::to_string(w) + "x" + std::to_string(h) + " pixels, outside 1 to " + std::to_string(kMaxSide) +
               " a side";
    if (width) *width = static_cast<int>(w);
    if (height) *height = static_cast<int>(h);
    return "";
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    std::string error;
    std::shared_ptr<Texture> texture = LoadPng(file, error);
    if (!texture) Log::Warning(error);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0;
    if (const std::string fault = CheckPngHeader(file, &w, &h); !fault.empty()) {
        error = "image '" + file.string() + "' cannot be used: " + fault;
        return nullptr;
    }
    error.clear();
    return std::shared_ptr<Texture>(new Texture(file, w, h));
}

// Kept in the file's own format until uploaded (see Upload).
SurfacePtr Texture::Decode(const std::filesystem::path& file) { return SurfacePtr(IMG_Load(file.string().c_str())); }

Texture::Texture(SurfacePtr rgbaSurface) : id_(NextTextureId()), surface_(std::move(rgbaSurface)) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    LiveTextures().push_back(this);
}

Texture::Texture(std::filesystem::path file, int width, int height)
    : id_(NextTextureId()), file_(std::move(file)), width_(width), height_(height) {
    LiveTextures().push_back(this);
}

// The SDL textures must still be valid here, so a renderer that went away earlier has to have been
// through ForgetRenderer.
Texture::~Texture() {
    for (const auto& [renderer, texture] : perRenderer_) SDL_DestroyTexture(texture);
    auto& live = LiveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool Texture::EnsurePixels() const {
    if (surface_) return true;
    // A failure is remembered for the life of the texture, so a broken file is neither decoded nor
    // reported again on every draw.
    if (decodeFailed_ || file_.empty()) return false;
    SurfacePtr decoded = Decode(file_);
    // Width and Height have been giving out the header's size since loading, so pixels of another
    // size, say from a file replaced meanwhile, are refused.
    if (!decoded || decoded->w != width_ || decoded->h != height_) {
        decodeFailed_ = true;
        Log::Warning("image '" + file_.string() + "' cannot be decoded: " +
                     (decoded ? std::string("its pixels do not match its header") : std::string(IMG_GetError())));
        return false;
    }
    surface_ = std::move(decoded);
    return true;
}

// A texture on any renderer proves that the decode once worked. Otherwise the decoded pixels stay
// in surface_ until For uploads them.
bool Texture::Decodes() const { return !perRenderer_.empty() || EnsurePixels(); }

bool Texture::HasTextureFor(SDL_Renderer* renderer) const {
    return std::any_of(perRenderer_.begin(), perRenderer_.end(),
                       [&](const auto& made) { return made.first == renderer; });
}

size_t Texture::DecodeWorkers(size_t images, int usableCores) {
    constexpr size_t kMostWorkers = 8;
    const size_t workers = std::min({images, static_cast<size_t>(std::max(usableCores, 1)), kMostWorkers});
    return workers >= 2 ? workers : 0;
}

void Texture::Prepare(const std::vector<const Texture*>& textures, SDL_Renderer* renderer) {
    std::vector<const Texture*> wanted;
    for (const Texture* t : textures) {
        if (t && !t->surface_ && !t->decodeFailed_ && !t->file_.empty() && !t->HasTextureFor(renderer) &&
            std::find(wanted.begin(), wanted.end(), t) == wanted.end()) {
            wanted.push_back(t);
        }
    }
#if defined(__EMSCRIPTEN__)
    // A page has no threads (it would need cross-origin isolation for shared memory): each picture
    // decodes on this thread when it is first drawn.
    return;
#endif
    const size_t workers = DecodeWorkers(wanted.size(), Processors::Usable());
    if (workers == 0) return;  // each decodes on this thread when first drawn
    // Workers only decode into their own slots; every texture's state is written on this thread.
    std::vector<SurfacePtr> decoded(wanted.size());
    std::vector<std::thread> pool;
    for (size_t w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            for (size_t i = w; i < wanted.size(); i += workers) decoded[i] = Decode(wanted[i]->file_);
            // A failed decode leaves its error text in SDL's storage for this thread, which SDL
            // frees itself only for threads it started.
            SDL_TLSCleanup();
        });
    }
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < wanted.size(); ++i) {
        const Texture* t = wanted[i];
        if (decoded[i] && decoded[i]->w == t->width_ && decoded[i]->h == t->height_)
            t->surface_ = std::move(decoded[i]);
        // A failure is decoded again, and reported, by EnsurePixels on this thread.
    }
}

SDL_Texture* Texture::For(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    for (const auto& [r, texture] : perRenderer_) {
        if (r == renderer) return texture;
    }
    if (std::find(refused_.begin(), refused_.end(), renderer) != refused_.end()) return nullptr;
    if (!EnsurePixels()) return nullptr;
    bool opaque = false;
    SDL_Texture* texture = Upload(renderer, *surface_, opaque);
    if (!texture) {
        // Once per renderer: a texture too large for the device would otherwise log every frame.
        Log::Warning(std::string("texture cannot be made for the renderer: ") + SDL_GetError());
        refused_.push_back(renderer);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    opaque_ = opaque;
    perRenderer_.emplace_back(renderer, texture);
    // The file can give the pixels again; holding them would double the memory of every image.
    if (!file_.empty()) surface_.reset();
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
        // Refusals go too: a later renderer may be given the same address and must get its own
        // try.
        auto& refused = t->refused_;
        refused.erase(std::remove(refused.begin(), refused.end(), renderer), refused.end());
    }
}

}  // namespace engine
