#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Texture.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {

// A stretch of one span that is never split further. The span field is an index into the input
// spans; a Break has no text and keeps a width of 0.
struct Piece {
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    std::string text;
    size_t span = 0;
    float width = 0;
};

struct Line {
    std::vector<const Piece*> pieces;
    float width = 0;       // by pieces, for breaking
    size_t styleSpan = 0;  // the span whose metrics an empty line takes
    bool wrapped = false;  // begun by wrapping rather than by a newline or the start
};

// Splits every span at spaces and newlines (ASCII bytes, so UTF-8 sequences stay whole).
std::vector<Piece> SplitPieces(const std::vector<TextSpan>& spans) {
    std::vector<Piece> pieces;
    for (size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        size_t i = 0;
        while (i < text.size()) {
            // Every newline becomes a piece of its own, so two in a row leave an empty line
            // between them. For example, "a  b\n" gives the word "a", one space piece of two
            // characters, the word "b" and a break.
            if (text[i] == '\n') {
                pieces.push_back({Piece::Kind::Break, "", s});
                ++i;
                continue;
            }
            const bool space = text[i] == ' ';
            size_t end = i;
            while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space) ++end;
            pieces.push_back({space ? Piece::Kind::Space : Piece::Kind::Word, text.substr(i, end - i), s});
            i = end;
        }
    }
    return pieces;
}

size_t WordsOn(const Line& line) {
    return static_cast<size_t>(std::count_if(line.pieces.begin(), line.pieces.end(),
                                             [](const Piece* p) { return p->kind == Piece::Kind::Word; }));
}

// A paragraph whose wrapping left its last word alone on a line ("Tap a / star!") takes the line
// before's last word down with it ("Tap / a star!"), when the two fit on one line: a word alone
// reads as an afterthought. A line before with a single word keeps it, as the greedy break did.
void KeepLastWordsTogether(std::vector<Line>& lines, float width) {
    for (size_t i = 1; i < lines.size(); ++i) {
        Line& last = lines[i];
        Line& before = lines[i - 1];
        const bool endsParagraph = i + 1 == lines.size() || !lines[i + 1].wrapped;
        if (!last.wrapped || !endsParagraph || WordsOn(last) != 1 || WordsOn(before) < 2) continue;
        // The line before ends in a word; the spaces in front of it become the gap before the last one.
        size_t cut = before.pieces.size() - 1;
        while (cut > 0 && before.pieces[cut - 1]->kind == Piece::Kind::Space) --cut;
        float moved = 0;
        for (size_t k = cut; k < before.pieces.size(); ++k) moved += before.pieces[k]->width;
        const Piece* word = before.pieces.back();
        const float gap = moved - word->width;
        if (word->width + gap + last.width > width + 0.01f) continue;
        std::vector<const Piece*> joined{word};
        joined.insert(joined.end(), before.pieces.begin() + static_cast<std::ptrdiff_t>(cut), before.pieces.end() - 1);
        joined.insert(joined.end(), last.pieces.begin(), last.pieces.end());
        last.pieces = std::move(joined);
        last.width += moved;
        last.styleSpan = word->span;
        before.pieces.resize(cut);
        before.width -= moved;
    }
}

}  // namespace

TextLayoutResult TextLayout::Build(const TextLayoutInput& input) { return Run(input, true); }

TextLayoutResult TextLayout::Measure(const TextLayoutInput& input) { return Run(input, false); }

TextLayoutResult TextLayout::Run(const TextLayoutInput& input, bool render) {
    TextLayoutResult result;
    if (input.spans.empty() || input.font.empty()) return result;
    TextRasterizer& raster = TextRasterizer::Shared();
    const float k = std::max(0.01f, input.pixelScale);
    const std::filesystem::path boldFont = raster.BoldSibling(input.font);
    // Lines are broken and placed with the faces at design size, so a text keeps its line breaks at
    // every screen size and while it is scaled by an animation; only the glyphs are rendered at the
    // pixel size they are seen at (scale k).
    const auto faceAt = [&](size_t span, float scale, int outline) {
        const TextStyle& s = input.spans[span].style;
        const int pixels = std::max(1, static_cast<int>(std::lround(s.size * scale)));
        if (s.bold && !boldFont.empty()) return FontFace{boldFont, pixels, false, s.italic, outline};
        return FontFace{input.font, pixels, s.bold, s.italic, outline};
    };
    const auto layoutFace = [&](size_t span) { return faceAt(span, 1.0f, 0); };
    const auto faceOf = [&](size_t span, int outline = 0) { return faceAt(span, k, outline); };
    std::map<size_t, FontMetrics> metrics;
    const auto metricsOf = [&](size_t span) -> const FontMetrics& {
        auto it = metrics.find(span);
        if (it != metrics.end()) return it->second;
        FontMetrics m;
        raster.Metrics(layoutFace(span), m);
        return metrics.emplace(span, m).first->second;
    };

    std::vector<Piece> pieces = SplitPieces(input.spans);
    for (Piece& p : pieces) {
        if (p.kind != Piece::Kind::Break) p.width = static_cast<float>(raster.Width(layoutFace(p.span), p.text));
    }

    // Greedy breaking: spaces wait until the next word shows whether they end the line.
    std::vector<Line> lines(1);
    std::vector<const Piece*> pendingSpaces;
    float pendingWidth = 0;
    for (const Piece& p : pieces) {
        Line& line = lines.back();
        if (p.kind == Piece::Kind::Break) {
            if (line.pieces.empty()) line.styleSpan = p.span;
            lines.emplace_back().styleSpan = p.span;
            pendingSpaces.clear();
            pendingWidth = 0;
        } else if (p.kind == Piece::Kind::Space) {
            pendingSpaces.push_back(&p);
            pendingWidth += p.width;
        } else {
            if (input.wrap && !line.pieces.empty() && line.width + pendingWidth + p.width > input.rect.width + 0.01f) {
                Line& next = lines.emplace_back();
                next.styleSpan = p.span;
                next.wrapped = true;
            } else {
                line.pieces.insert(line.pieces.end(), pendingSpaces.begin(), pendingSpaces.end());
                line.width += pendingWidth;
            }
            pendingSpaces.clear();
            pendingWidth = 0;
            Line& target = lines.back();
            if (target.pieces.empty()) target.styleSpan = p.span;
            target.pieces.push_back(&p);
            target.width += p.width;
        }
    }

    if (input.wrap) KeepLastWordsTogether(lines, input.rect.width);

    struct Placed {
        std::string text;
        size_t span;
        float x, width;
    };
    struct LaidLine {
        std::vector<Placed> runs;
        float width = 0, ascent = 0, height = 0;
    };
    std::vector<LaidLine> laid;
    float total = 0, widest = 0;
    for (const Line& line : lines) {
        LaidLine out;
        float skip = 0;
        const auto take = [&](size_t span) {
            const FontMetrics& m = metricsOf(span);
            out.ascent = std::max(out.ascent, static_cast<float>(m.ascent));
            skip = std::max(skip, static_cast<float>(m.lineSkip));
        };
        if (line.pieces.empty()) take(line.styleSpan);
        for (const Piece* p : line.pieces) {
            take(p->span);
            const bool sameStyle =
                !out.runs.empty() && input.spans[out.runs.back().span].style == input.spans[p->span].style;
            if (sameStyle) {
                out.runs.back().text += p->text;
            } else {
                out.runs.push_back({p->text, p->span, 0, 0});
            }
        }
        // Runs are measured whole, as they are rendered, so kerning inside a run is kept.
        for (Placed& run : out.runs) {
            run.x = out.width;
            run.width = static_cast<float>(raster.Width(layoutFace(run.span), run.text));
            out.width += run.width;
        }
        out.height = skip * input.lineSpacing;
        total += out.height;
        widest = std::max(widest, out.width);
        laid.push_back(std::move(out));
    }
    result.size = {widest, total};
    result.lines = static_cast<int>(laid.size());
    result.fits = total <= input.rect.height + 0.5f && (input.wrap || widest <= input.rect.width + 0.5f);
    result.overflowsWidth = widest > input.rect.width + 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const bool endsParagraph = i + 1 == lines.size() || !lines[i + 1].wrapped;
        if (line.wrapped && endsParagraph && WordsOn(line) == 1) {
            for (const Piece* p : line.pieces) {
                if (p->kind == Piece::Kind::Word) result.orphans.push_back(p->text);
            }
        }
    }
    if (!render) return result;

    const Vec2 before = FreeRoomBefore(input.alignment);
    const int outlinePixels = static_cast<int>(std::lround(input.outline * k));
    float top = input.rect.y + input.rect.height - (input.rect.height - total) * before.y;
    for (const LaidLine& line : laid) {
        const float baseline = top - line.ascent;
        const float left = input.rect.x + (input.rect.width - line.width) * before.x;
        for (const Placed& run : line.runs) {
            PlacedRun placed;
            placed.color = input.spans[run.span].style.color;
            placed.texture = raster.Render(faceOf(run.span), run.text);
            if (!placed.texture) continue;
            FontMetrics seen;
            raster.Metrics(faceOf(run.span), seen);
            const float runTop = baseline + static_cast<float>(seen.ascent) / k;
            const float w = static_cast<float>(placed.texture->Width()) / k;
            const float h = static_cast<float>(placed.texture->Height()) / k;
            placed.rect = {left + run.x, runTop - h, w, h};
            if (outlinePixels > 0) {
                placed.outlineTexture = raster.Render(faceOf(run.span, outlinePixels), run.text);
                if (placed.outlineTexture) {
                    const float o = static_cast<float>(outlinePixels) / k;
                    const float ow = static_cast<float>(placed.outlineTexture->Width()) / k;
                    const float oh = static_cast<float>(placed.outlineTexture->Height()) / k;
                    placed.outlineRect = {left + run.x - o, runTop + o - oh, ow, oh};
                }
            }
            result.runs.push_back(std::move(placed));
        }
        top -= line.height;
    }
    return result;
}

}  // namespace engine
