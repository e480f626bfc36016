#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/ColorChannel.h"
#include "engine/core/Object.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSorting.h"

namespace engine {
namespace {

// UI art is drawn at one sprite pixel per design pixel when imported at this many pixels per unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// An image without a rectangle draws a 100-pixel square about its origin.
const UiRect kFallbackRect{-50, -50, 100, 100};

}  // namespace

const std::vector<std::string>& EnumNames<ImageType>::Get() {
    static const std::vector<std::string> names{"simple", "sliced", "filled"};
    return names;
}

const std::vector<std::string>& EnumNames<FillMethod>::Get() {
    static const std::vector<std::string> names{"horizontal", "vertical", "radial360"};
    return names;
}

void Image::Describe(ClassInfo<Image>& info) {
    info.Field("sprite", &Image::sprite_);
    info.Field("color", &Image::color_);
    // "type" names the component itself in a scene file, so the image kind goes by another name.
    info.Field("imageType", &Image::type_);
    info.Field("fillMethod", &Image::fillMethod_);
    info.Field("fillAmount", &Image::fillAmount_);
    info.Field("fillOrigin", &Image::fillOrigin_);
    info.Field("fillClockwise", &Image::fillClockwise_);
    info.Field("preserveAspect", &Image::preserveAspect_);
    info.Field("raycastTarget", &Image::raycastTarget_);
    info.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_);
}

void Image::SetNativeSize() {
    RectTransform* rect = object().Get<RectTransform>();
    if (!rect || !sprite_) return;
    rect->SetSize(sprite_->PixelSize() * (kReferencePixelsPerUnit / sprite_->PixelsPerUnit()));
}

UiRect Image::DrawRect() const {
    const RectTransform* rectTransform = object().Get<RectTransform>();
    UiRect rect = rectTransform ? rectTransform->Rect() : kFallbackRect;
    if (!preserveAspect_ || !sprite_ || type_ == ImageType::Sliced) return rect;
    const Vec2 size = sprite_->PixelSize();
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const Vec2 pivot = rectTransform ? rectTransform->Pivot() : Vec2{0.5f, 0.5f};
    const float spriteAspect = size.x / size.y;
    if (rect.width / rect.height > spriteAspect) {
        const float width = rect.height * spriteAspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    } else {
        const float height = rect.width / spriteAspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

ImageMesh::Border Image::LocalBorder() const {
    const SpriteBorder& b = sprite_->Border();
    const float multiplier = pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1.0f;
    const float toDesign = kReferencePixelsPerUnit / sprite_->PixelsPerUnit() / multiplier;
    return {b.left * toDesign, b.bottom * toDesign, b.right * toDesign, b.top * toDesign};
}

void Image::AppendSliced(std::vector<DrawVertex>& out, const UiRect& rect, Color color) const {
    const SpriteBorder& b = sprite_->Border();
    const Vec2 px = sprite_->PixelSize();
    const ImageMesh::Border texture{px.x > 0 ? b.left / px.x : 0, px.y > 0 ? b.bottom / px.y : 0,
                                    px.x > 0 ? b.right / px.x : 0, px.y > 0 ? b.top / px.y : 0};
    ImageMesh::Sliced(out, object().WorldMatrix(), rect, sprite_->Uv(), LocalBorder(), texture, color);
}

void Image::AppendSlicedFill(std::vector<DrawVertex>& out, const UiRect& rect, Color color) const {
    // The ends keep their shape: the filled part is the whole picture, sliced, over a shorter width
    // (a rounded bar stays rounded at any amount instead of being cut off square).
    if (fillAmount_ <= 0) return;
    const ImageMesh::Border border = LocalBorder();
    const float ends = std::min(rect.width, border.left + border.right);
    const float width = ends + (rect.width - ends) * fillAmount_;
    UiRect filled = rect;
    filled.width = width;
    if (fillOrigin_ == 1) filled.x = rect.x + rect.width - width;
    AppendSliced(out, filled, color);
}

void Image::AppendGeometry(std::vector<DrawVertex>& out, const UiRect& rect, Color color) const {
    const Affine2& m = object().WorldMatrix();
    const UvRect uv = sprite_ ? sprite_->Uv() : UvRect{};
    switch (type_) {
        case ImageType::Simple:
            ImageMesh::Simple(out, m, rect, uv, color);
            return;
        case ImageType::Sliced:
            if (!sprite_) {
                ImageMesh::Simple(out, m, rect, uv, color);
                return;
            }
            AppendSliced(out, rect, color);
            return;
        case ImageType::Filled:
            switch (fillMethod_) {
                case FillMethod::Horizontal:
                    if (sprite_ && (sprite_->Border().left > 0 || sprite_->Border().right > 0)) {
                        AppendSlicedFill(out, rect, color);
                        return;
                    }
                    ImageMesh::Horizontal(out, m, rect, uv, fillAmount_, fillOrigin_, color);
                    return;
                case FillMethod::Vertical:
                    ImageMesh::Vertical(out, m, rect, uv, fillAmount_, fillOrigin_, color);
                    return;
                case FillMethod::Radial360:
                    ImageMesh::Radial360(out, m, rect, uv, fillAmount_, fillOrigin_, fillClockwise_, color);
                    return;
            }
    }
}

void Image::Draw(DrawContext& context) {
    if (!context.commands || !IsActiveAndEnabled()) return;
    if (const Mask* mask = object().Get<Mask>(); mask && mask->Enabled() && !mask->ShowMaskGraphic()) return;
    Color color = color_ * tint_;
    color.a *= context.opacity;
    if (color.a <= 0) return;
    const UiRect rect = DrawRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    DrawCommand command;
    command.texture = sprite_ ? sprite_->SourceTexture() : nullptr;
    command.drawOrder = context.NextCanvasOrder(UiSorting::DefaultLayer(), 0);
    command.clip = context.clip;
    AppendGeometry(command.vertices, rect, color);
    if (!command.vertices.empty()) context.commands->push_back(std::move(command));
}

void Image::CollectPick(DrawContext& context) {
    if (!context.candidates || !raycastTarget_ || !IsActiveAndEnabled()) return;
    pickClip_ = context.clip;
    context.candidates->push_back(
        {this, context.NextCanvasOrder(UiSorting::DefaultLayer(), 0), context.clip, context.inputBlocked});
}

bool Image::HitTest(Vec2 world) const {
    if (pickClip_ && !pickClip_->Contains(world)) return false;
    if (const RectTransform* rect = object().Get<RectTransform>()) return rect->ContainsWorldPoint(world);
    const Affine2& m = object().WorldMatrix();
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    return kFallbackRect.Contains(m.Inverse().Apply(world));
}

bool Image::SetAnimatedProperty(std::string_view property, float value) {
    if (property == "fillAmount") {
        SetFillAmount(value);
        return true;
    }
    float* channel = ColorChannel(color_, property);
    if (!channel) return false;
    *channel = value;
    return true;
}

bool Image::GetAnimatedProperty(std::string_view property, float& value) const {
    if (property == "fillAmount") {
        value = fillAmount_;
        return true;
    }
    const float* channel = ColorChannel(color_, property);
    if (!channel) return false;
    value = *channel;
    return true;
}

}  // namespace engine
