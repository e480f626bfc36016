/*
 * Shows a string in its object's rectangle, and lets the pointer pick that rectangle. Draw and the
 * size queries all go through Layout, which gathers everything the layout depends on into a Key
 * and rebuilds the runs and their textures only when that Key differs from the cached one. Setters
 * therefore just store values; nothing has to be invalidated by hand. Shadow settings and the
 * outline colour stay out of the Key because Draw reads them each time. For picking, CollectPick
 * has to run before HitTest, which reuses the clip it stored.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/ColorChannel.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiSorting.h"

namespace engine {
namespace {

// A text without a rectangle lays out in a 200 x 50 box about its origin.
const UiRect kFallbackRect{-100, -25, 200, 50};

WorldRect ToWorldRect(const UiRect& r) { return {r.x, r.y, r.width, r.height}; }

UiRect Offset(const UiRect& r, Vec2 by) { return {r.x + by.x, r.y + by.y, r.width, r.height}; }

}  // namespace

// keyGeneration_ is not registered, so it starts at -1: when both text and key are filled in, the
// first GetText replaces the text with the table's entry.
void Text::Describe(ClassInfo<Text>& info) {
    info.Field("text", &Text::text_);
    info.Field("key", &Text::key_);
    info.Field("font", &Text::font_);
    info.Field("fontSize", &Text::fontSize_);
    info.Field("color", &Text::color_);
    info.Field("alignment", &Text::alignment_);
    info.Field("richText", &Text::richText_);
    info.Field("wrap", &Text::wrap_);
    info.Field("lineSpacing", &Text::lineSpacing_);
    info.Field("bestFit", &Text::bestFit_);
    info.Field("bestFitMin", &Text::bestFitMin_);
    info.Field("bestFitMax", &Text::bestFitMax_);
    info.Field("outline", &Text::outline_);
    info.Field("outlineColor", &Text::outlineColor_);
    info.Field("outlineWidth", &Text::outlineWidth_);
    info.Field("shadow", &Text::shadow_);
    info.Field("shadowColor", &Text::shadowColor_);
    info.Field("shadowOffset", &Text::shadowOffset_);
    info.Field("raycastTarget", &Text::raycastTarget_);
}

// Refreshes text_ lazily, which is why text_ and keyGeneration_ are mutable. With an empty key the
// table is never asked and text_ stands as set.
const std::string& Text::GetText() const {
    if (!key_.empty() && keyGeneration_ != Strings::Generation()) {
        text_ = Strings::Get(key_);
        keyGeneration_ = Strings::Generation();
    }
    return text_;
}

// Resetting the generation marks text_ as stale even though the tables have not changed. An empty
// id leaves the present text in place.
void Text::SetTextKey(std::string id) {
    key_ = std::move(id);
    keyGeneration_ = -1;
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
    bestFit_ = on;
    bestFitMin_ = minSize;
    bestFitMax_ = maxSize;
}

void Text::SetOutline(bool on, Color color, float width) {
    outline_ = on;
    outlineColor_ = color;
    outlineWidth_ = width;
}

void Text::SetShadow(bool on, Color color, Vec2 offset) {
    shadow_ = on;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

// Screen pixels per local unit. With an orthographic size of 5, a screen 1080 high and a scale of
// 0.01 this gives 0.01 * 1080 / 10 = 1.08, so glyphs of size 32 are rasterised at 35 pixels.
float Text::PixelScale() const {
    const Camera* camera = Camera::Main();
    const float viewHeight = 2.0f * (camera ? camera->OrthographicSize() : Camera::kDefaultOrthographicSize);
    const float unitsPerLocal = std::fabs(object().LossyScale().y);
    return unitsPerLocal * static_cast<float>(Screen::Height()) / viewHeight;
}

UiRect Text::LayoutRect() const {
    const RectTransform* rect = object().Get<RectTransform>();
    return rect ? rect->Rect() : kFallbackRect;
}

Text::Key Text::CurrentKey() const {
    // The values must follow the order of Key's members: neighbouring floats or bools swapped by
    // mistake would still compile. The outline width counts as 0 while the outline is off, so
    // changing it then causes no new layout.
    return {GetText(),    font_,       fontSize_,   lineSpacing_, outline_ ? outlineWidth_ : 0.0f,
            PixelScale(), bestFitMin_, bestFitMax_, color_,       LayoutRect(),
            alignment_,   richText_,   wrap_,       bestFit_,     outline_};
}

TextLayoutInput Text::InputFor(const Key& key, float size) const {
    TextLayoutInput input;
    const TextStyle base{key.color, size, false, false};
    input.spans = key.richText ? RichText::Parse(key.text, base) : RichText::Plain(key.text, base);
    input.font = TextRasterizer::Shared().FontFile(key.font);
    input.rect = key.rect;
    input.alignment = key.alignment;
    input.wrap = key.wrap;
    input.lineSpacing = key.lineSpacing;
    input.pixelScale = key.pixelScale;
    input.outline = key.outline;
    return input;
}

const TextLayoutResult& Text::Layout() {
    Key key = CurrentKey();
    // Colour is part of the key because each placed run carries its own, so a mere colour change
    // also builds anew.
    if (cachedKey_ && *cachedKey_ == key) return cached_;
    float size = key.fontSize;
    if (key.bestFit) {
        // The largest whole size that fits; fitting only gets easier as the size shrinks.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, key.bestFitMin)));
        int hi = static_cast<int>(std::floor(std::max(key.bestFitMin, key.bestFitMax)));
        // Stays at the minimum when no size fits, so the text then overflows. With 10 to 40 and 27
        // the largest that fits, the search tries 25, 33, 29, 27 and 28.
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            // A word wider than the box does not wrap away: it fits only once it is narrow enough.
            const TextLayoutResult measured = TextLayout::Measure(InputFor(key, static_cast<float>(mid)));
            if (measured.fits && !measured.overflowsWidth) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    cached_ = TextLayout::Build(InputFor(key, size));
    shownSize_ = size;
    // The key is moved last, since InputFor still reads it above.
    cachedKey_ = std::move(key);
    return cached_;
}

float Text::ShownFontSize() {
    Layout();
    return shownSize_;
}

Vec2 Text::PreferredSize() { return Layout().size; }

void Text::Draw(DrawContext& context) {
    if (!context.commands || GetText().empty() || !IsActiveAndEnabled()) return;
    const TextLayoutResult& layout = Layout();
    const Affine2& m = object().WorldMatrix();
    const int layer = UiSorting::DefaultLayer();
    const auto emit = [&](const std::shared_ptr<const Texture>& texture, const UiRect& rect, Color color) {
        if (!texture || color.a <= 0) return;
        DrawCommand command;
        // A bare pointer: the runs in cached_ hold the shared ownership.
        command.texture = texture.get();
        command.drawOrder = context.NextCanvasOrder(layer, 0);
        command.clip = context.clip;
        AppendQuad(command.vertices, m, ToWorldRect(rect), UvRect{}, color);
        context.commands->push_back(std::move(command));
    };
    for (const PlacedRun& run : layout.runs) {
        const float alpha = run.color.a * context.opacity;
        if (shadow_) {
            // An outlined run casts the shadow of its wider outline shape. Shadow, outline and
            // fill are emitted in this order, each taking its own canvas order.
            emit(run.outlineTexture ? run.outlineTexture : run.texture,
                 Offset(run.outlineTexture ? run.outlineRect : run.rect, shadowOffset_),
                 {shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * alpha});
        }
        if (run.outlineTexture) {
            emit(run.outlineTexture, run.outlineRect,
                 {outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * alpha});
        }
        emit(run.texture, run.rect, {run.color.r, run.color.g, run.color.b, alpha});
    }
}

// Unlike Draw, this does not skip an empty text, so its rectangle can still be picked.
void Text::CollectPick(DrawContext& context) {
    if (!context.candidates || !raycastTarget_ || !IsActiveAndEnabled()) return;
    pickClip_ = context.clip;
    context.candidates->push_back(
        {this, context.NextCanvasOrder(UiSorting::DefaultLayer(), 0), context.clip, context.inputBlocked});
}

bool Text::HitTest(Vec2 world) const {
    if (pickClip_ && !pickClip_->Contains(world)) return false;
    const Affine2& m = object().WorldMatrix();
    // A flattened matrix, such as that of an object scaled to 0, has no inverse to bring the point
    // into local space.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    return LayoutRect().Contains(m.Inverse().Apply(world));
}

// Writes straight into color_, which the next Layout notices through the key. Returns false and
// changes nothing when ColorChannel finds no channel for the name.
bool Text::SetAnimatedProperty(std::string_view property, float value) {
    float* channel = ColorChannel(color_, property);
    if (!channel) return false;
    *channel = value;
    return true;
}

bool Text::GetAnimatedProperty(std::string_view property, float& value) const {
    const float* channel = ColorChannel(color_, property);
    if (!channel) return false;
    value = *channel;
    return true;
}

}  // namespace engine
