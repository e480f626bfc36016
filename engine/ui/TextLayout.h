#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Texture;

// What a text is laid out from. Sizes are design pixels; pixelScale is how many screen pixels one
// design pixel covers where the text is drawn, so glyphs are rasterised at the size they are seen.
struct TextLayoutInput {
    std::vector<TextSpan> spans;
    std::filesystem::path font;
    UiRect rect;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    float pixelScale = 1;
    float outline = 0;  // design pixels; 0 for none
};

// One rendered run of one style on one line, placed in the text's local space (design pixels).
struct PlacedRun {
    std::shared_ptr<const Texture> texture;
    UiRect rect;
    Color color;
    std::shared_ptr<const Texture> outlineTexture;
    UiRect outlineRect;
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    Vec2 size;         // the laid-out block: widest line by the lines' total height
    bool fits = true;  // within the rectangle (height, and width where nothing wraps)
    int lines = 0;
    // A word wider than the rectangle runs past its sides even where the text wraps.
    bool overflowsWidth = false;
    // The lines that wrapping (not a newline) began, holding a single word and ending their
    // paragraph: a word left alone on a line of its own ("Tap a / star!").
    std::vector<std::string> orphans;
};

// Breaks styled text into lines (at spaces, and at newlines) within the rectangle's width, aligns
// the lines, and renders each line's runs through the shared rasteriser. Runs of one line share a
// baseline whatever their sizes.
class TextLayout {
public:
    static TextLayoutResult Build(const TextLayoutInput& input);
    // The same without rendering: only the size and whether it fits.
    static TextLayoutResult Measure(const TextLayoutInput& input);

private:
    static TextLayoutResult Run(const TextLayoutInput& input, bool render);
};

}  // namespace engine
