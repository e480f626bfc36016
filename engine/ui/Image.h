#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/draw/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static const std::vector<std::string>& Get();
};
template <>
struct EnumNames<FillMethod> {
    static const std::vector<std::string>& Get();
};

// A user-interface picture filling its object's rectangle: a sprite (or a plain colour without one)
// times its colour and the opacity of the groups above. Sliced images keep the sprite's borders
// unstretched; filled ones show only fillAmount of themselves, and a horizontal fill of a sprite with
// borders draws the whole sprite sliced over that share of the width, so its ends keep their shape.
// With raycastTarget on it takes the pointer anywhere in its rectangle, inside the masks above it.
class Image : public Behaviour, public Drawable, public Pickable {
public:
    static void Describe(ClassInfo<Image>& info);

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // A button's transition colour, multiplied with the colour; not part of the image's own state.
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // Sizes the rectangle to the sprite's own size in design pixels.
    void SetNativeSize();
    // Where the picture is drawn in the object's local space: the rectangle, or the sprite's shape
    // fitted inside it with preserveAspect.
    UiRect DrawRect() const;

    void Draw(DrawContext& context) override;
    void CollectPick(DrawContext& context) override;
    bool HitTest(Vec2 world) const override;

    // "color.r", "color.g", "color.b", "color.a", "fillAmount".
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

private:
    void AppendGeometry(std::vector<DrawVertex>& out, const UiRect& rect, Color color) const;
    // The sprite's border in the rectangle's units; only for an image with a sprite.
    ImageMesh::Border LocalBorder() const;
    void AppendSliced(std::vector<DrawVertex>& out, const UiRect& rect, Color color) const;
    void AppendSlicedFill(std::vector<DrawVertex>& out, const UiRect& rect, Color color) const;

    std::shared_ptr<const Sprite> sprite_;
    Color color_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
    float pixelsPerUnitMultiplier_ = 1;
    Color tint_;
    std::optional<WorldRect> pickClip_;
};

}  // namespace engine
