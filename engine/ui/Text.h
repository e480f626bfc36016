#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/draw/DrawContext.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A user-interface text laid out in its object's rectangle: wrapped at spaces, aligned by one of
// nine anchors, with optional markup (see RichText), best fit (the largest size from bestFitMin to
// bestFitMax that fits), an outline and a drop shadow. Glyphs are rasterised at the pixel size the
// text is seen at and drawn as quads in the world, so they stay sharp and scale with the canvas.
// A text with a key shows the string table's text of that id (Strings), read again whenever the
// tables change, so a new language shows at once; SetText gives it a text of its own instead.
class Text : public Behaviour, public Drawable, public Pickable {
public:
    static void Describe(ClassInfo<Text>& info);

    const std::string& GetText() const;
    void SetText(std::string text) {
        key_.clear();
        text_ = std::move(text);
    }
    // The string table's id this text shows, "" for a text set by hand.
    const std::string& TextKey() const { return key_; }
    void SetTextKey(std::string id);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    engine::Alignment Alignment() const { return alignment_; }
    void SetAlignment(engine::Alignment alignment) { alignment_ = alignment; }
    bool RichTextEnabled() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
    const std::string& Font() const { return font_; }
    void SetFont(std::string resourceName) { font_ = std::move(resourceName); }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    void SetOutline(bool on, Color color = {0, 0, 0, 1}, float width = 2);
    void SetShadow(bool on, Color color = {0, 0, 0, 0.5f}, Vec2 offset = {2, -2});

    // The size the text is drawn at after best fit, and the laid-out block (for tests and layout).
    float ShownFontSize();
    Vec2 PreferredSize();
    // The text laid out as it is drawn (size after best fit, lines, what overflows), for the layout check.
    const TextLayoutResult& LaidOut() { return Layout(); }

    void Draw(DrawContext& context) override;
    void CollectPick(DrawContext& context) override;
    bool HitTest(Vec2 world) const override;

    // "color.r", "color.g", "color.b", "color.a".
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

private:
    struct Key {
        std::string text, font;
        float fontSize, lineSpacing, outline, pixelScale, bestFitMin, bestFitMax;
        Color color;
        UiRect rect;
        engine::Alignment alignment;
        bool richText, wrap, bestFit, outlineOn;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    float PixelScale() const;
    UiRect LayoutRect() const;
    TextLayoutInput InputFor(const Key& key, float size) const;
    const TextLayoutResult& Layout();

    mutable std::string text_;
    std::string key_;
    mutable int keyGeneration_ = -1;  // the tables' generation text_ was read from
    std::string font_ = "Game-Bold";
    float fontSize_ = 32;
    Color color_{0.2f, 0.2f, 0.2f, 1};
    engine::Alignment alignment_ = engine::Alignment::UpperLeft;
    bool richText_ = true;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    float bestFitMin_ = 10;
    float bestFitMax_ = 40;
    bool outline_ = false;
    Color outlineColor_{0, 0, 0, 1};
    float outlineWidth_ = 2;
    bool shadow_ = false;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vec2 shadowOffset_{2, -2};
    bool raycastTarget_ = true;

    std::optional<Key> cachedKey_;
    TextLayoutResult cached_;
    float shownSize_ = 0;
    std::optional<WorldRect> pickClip_;
};

}  // namespace engine
