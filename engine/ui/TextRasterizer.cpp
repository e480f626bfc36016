#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

// A run not drawn for this many frames is rendered again when it comes back.
constexpr std::uint64_t kRunLifetimeFrames = 120;
// Texts scaled by animations pass through many pixel sizes, each a face of its own; past this many
// open faces all are closed (rendered runs do not need them) and reopened as they are asked for.
constexpr size_t kMaxOpenFaces = 128;

}  // namespace

TextRasterizer& TextRasterizer::Shared() {
    // Never destroyed: textures freed after SDL's or the texture registry's static teardown would
    // touch what is already gone. It stays reachable, so leak checkers do not count it.
    static TextRasterizer* shared = new TextRasterizer();
    return *shared;
}

std::filesystem::path TextRasterizer::FontFile(std::string_view name) {
    const std::string key = Resources::Root().string() + "|" + std::string(name);
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    std::filesystem::path found;
    // Any face of the game beats no text at all, so the bold one is the last resort.
    for (std::string_view candidate : {name, std::string_view("Game-Regular"), std::string_view("Fallback-Regular"),
                                       std::string_view("Game-Bold")}) {
        if (candidate.empty()) continue;
        if (std::optional<std::filesystem::path> file = Resources::FileFor(Resources::Kind::Font, candidate)) {
            std::error_code error;
            if (std::filesystem::is_regular_file(*file, error)) {
                found = *file;
                break;
            }
        }
    }
    if (found.empty())
        Log::Warning("Text: no font '" + std::string(name) + "' nor a fallback under " + Resources::Root().string());
    resolved_[key] = found;
    return found;
}

std::filesystem::path TextRasterizer::BoldSibling(const std::filesystem::path& regular) {
    if (auto it = boldSiblings_.find(regular); it != boldSiblings_.end()) return it->second;
    std::filesystem::path sibling;
    const std::string stem = regular.stem().string();
    const std::string suffix = "-Regular";
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
        std::filesystem::path candidate = regular;
        candidate.replace_filename(stem.substr(0, stem.size() - suffix.size()) + "-Bold" +
                                   regular.extension().string());
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) sibling = candidate;
    }
    boldSiblings_[regular] = sibling;
    return sibling;
}

bool TextRasterizer::HasGlyph(const std::filesystem::path& file, char32_t c) {
    TTF_Font* font = Open(FontFace{.file = file});
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

TTF_Font* TextRasterizer::Open(const FontFace& face) {
    if (face.file.empty() || face.pixelSize <= 0) return nullptr;
    if (auto it = fonts_.find(face); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFaces) CloseFonts();
    if (!ttfReady_) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::Warning(std::string("Text: the font library cannot start: ") + TTF_GetError());
            return nullptr;
        }
        ttfReady_ = true;
    }
    TTF_Font* font = nullptr;
    if (const std::vector<unsigned char>* bytes = FontBytes(face.file)) {
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, face.pixelSize);
    }
    if (!font) {
        if (!failedFiles_[face.file.string()]) {
            failedFiles_[face.file.string()] = true;
            Log::Warning("Text: font '" + face.file.string() + "' cannot be read: " + TTF_GetError());
        }
        fonts_[face] = nullptr;
        return nullptr;
    }
    TTF_SetFontStyle(font, (face.bold ? TTF_STYLE_BOLD : 0) | (face.italic ? TTF_STYLE_ITALIC : 0));
    if (face.outline > 0) TTF_SetFontOutline(font, face.outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[face] = font;
    return font;
}

bool TextRasterizer::Metrics(const FontFace& face, FontMetrics& out) {
    TTF_Font* font = Open(face);
    if (!font) return false;
    out.ascent = TTF_FontAscent(font);
    out.descent = -TTF_FontDescent(font);
    out.lineSkip = TTF_FontLineSkip(font);
    return true;
}

int TextRasterizer::Width(const FontFace& face, std::string_view text) {
    TTF_Font* font = Open(face);
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    const std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::shared_ptr<const Texture> TextRasterizer::Render(const FontFace& face, const std::string& text) {
    if (text.empty()) return nullptr;
    Tick();
    auto key = std::make_pair(face, text);
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* font = Open(face);
    if (!font) return nullptr;
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    std::shared_ptr<const Texture> texture =
        surface ? Texture::FromSurface(std::move(surface), "text '" + text + "'") : nullptr;
    runs_[key] = {texture, frame_};
    return texture;
}

void TextRasterizer::Tick() {
    // Any change counts as a new frame: a new world starts its frame numbers again from zero.
    if (Time::FrameCount() == seenFrameNumber_) return;
    seenFrameNumber_ = Time::FrameCount();
    ++frame_;
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (frame_ - it->second.lastUsed > kRunLifetimeFrames) {
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextRasterizer::Clear() {
    runs_.clear();
    resolved_.clear();
    failedFiles_.clear();
    boldSiblings_.clear();
    CloseFonts();
    fontFiles_.clear();
}

size_t TextRasterizer::ReleaseUnused() {
    const size_t released = std::erase_if(runs_, [](const auto& run) { return run.second.texture.use_count() == 1; });
    CloseFonts();
    return released;
}

const std::vector<unsigned char>* TextRasterizer::FontBytes(const std::filesystem::path& file) {
    if (auto it = fontFiles_.find(file); it != fontFiles_.end()) return it->second.empty() ? nullptr : &it->second;
    std::vector<unsigned char>& bytes = fontFiles_[file];
    if (std::string error; !TextFile::ReadBytes(file, bytes, error)) {
        // Said once, here: the font that then cannot open adds no second line.
        failedFiles_[file.string()] = true;
        Log::Warning(error);
    } else if (bytes.empty()) {
        TTF_SetError("the file is empty");
    }
    return bytes.empty() ? nullptr : &bytes;
}

void TextRasterizer::CloseFonts() {
    for (auto& [face, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
}

}  // namespace engine
