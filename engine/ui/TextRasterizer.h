#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

// One rasterised face of a font file: pixel size, synthetic bold and italic, outline width.
struct FontFace {
    std::filesystem::path file;
    int pixelSize = 16;
    bool bold = false;
    bool italic = false;
    int outline = 0;
    auto Key() const { return std::tie(file, pixelSize, bold, italic, outline); }
    bool operator<(const FontFace& o) const { return Key() < o.Key(); }
};

struct FontMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it (positive)
    int lineSkip = 0;  // baseline to baseline
};

// Fonts and rendered text runs, shared by every text. Fonts are opened once per face; a run (one
// line of one style) is rendered once per (text, face) as white glyphs, tinted when drawn, and
// dropped after it has gone unused for a while.
class TextRasterizer {
public:
    // Lives for the whole run: its textures must outlive every frame that may still name them.
    static TextRasterizer& Shared();

    // The font file of a resource name, else of "Game-Regular", "Fallback-Regular" or "Game-Bold";
    // empty (after one log line per name) when none exists.
    std::filesystem::path FontFile(std::string_view name);

    // The bold face beside a regular one ("Game-Regular.ttf" -> "Game-Bold.ttf"), so <b> shows the
    // designed bold rather than a smeared regular; empty when there is none.
    std::filesystem::path BoldSibling(const std::filesystem::path& regular);

    // False when the face cannot be opened (one log line per file).
    bool Metrics(const FontFace& face, FontMetrics& out);
    // The advance width of text in pixels; 0 when the face cannot be opened.
    int Width(const FontFace& face, std::string_view text);
    // Whether the font file draws character c itself (rather than its box for a missing glyph);
    // false when the file cannot be opened.
    bool HasGlyph(const std::filesystem::path& file, char32_t c);
    // The run as a texture of white glyphs (alpha is coverage); null for empty text or a broken face.
    std::shared_ptr<const Texture> Render(const FontFace& face, const std::string& text);

    // Forgets every run and closes every font (tests switching asset roots).
    void Clear();
    // For a new screen: drops every run no text holds any more and closes every face, so that what
    // the last screen wrote, and the faces and glyph caches it opened, are not kept while the next
    // one loads. The faces the new screen uses open again as it asks for them, from the font bytes,
    // which stay. Gives how many runs went.
    size_t ReleaseUnused();
    size_t CachedRuns() const { return runs_.size(); }

private:
    TextRasterizer() = default;
    TTF_Font* Open(const FontFace& face);
    // The bytes of a font file, read on first use; null when it cannot be read.
    const std::vector<unsigned char>* FontBytes(const std::filesystem::path& file);
    void CloseFonts();
    // Counts frames as the world's frame number changes, and forgets runs unused for many of them.
    void Tick();

    struct Run {
        std::shared_ptr<const Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    // Each font file's bytes, read once: every size and style of a face is opened from memory.
    // A face reads from its file's bytes while open, so the bytes go only after CloseFonts.
    std::map<std::filesystem::path, std::vector<unsigned char>> fontFiles_;
    std::map<FontFace, TTF_Font*> fonts_;
    std::map<std::pair<FontFace, std::string>, Run> runs_;
    std::map<std::string, std::filesystem::path, std::less<>> resolved_;
    std::map<std::string, bool, std::less<>> failedFiles_;
    std::map<std::filesystem::path, std::filesystem::path> boldSiblings_;
    std::uint64_t frame_ = 0;
    std::int64_t seenFrameNumber_ = -1;
    bool ttfReady_ = false;
};

}  // namespace engine
