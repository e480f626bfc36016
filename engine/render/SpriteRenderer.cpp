#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/ClassRegistry.h"
#include "engine/core/ColorChannel.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"

namespace engine {

void SpriteRenderer::Describe(ClassInfo<SpriteRenderer>& info) {
    info.Field("sprite", &SpriteRenderer::sprite);
    info.Field("color", &SpriteRenderer::color);
    info.Field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    info.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    info.Field("flipX", &SpriteRenderer::flipX);
    info.Field("flipY", &SpriteRenderer::flipY);
}

int SpriteRenderer::SortingLayer() {
    // Looked up every time (a handful of names), so settings loaded after the scene still count.
    const int index = ProjectSettings::SortingLayerIndex(sortingLayerName);
    if (index >= 0) return index;
    if (unknownLogged_ != sortingLayerName) {
        unknownLogged_ = sortingLayerName;
        Log::Warning("SpriteRenderer on '" + object().Name() + "': no sorting layer '" + sortingLayerName +
                     "'; drawn on Default");
    }
    return std::max(0, ProjectSettings::SortingLayerIndex("Default"));
}

std::optional<WorldRect> SpriteRenderer::PictureLocalBounds() const {
    if (!sprite) return std::nullopt;
    return sprite->LocalBounds();
}

WorldRect SpriteRenderer::Bounds() const {
    if (!sprite) return {};
    const Affine2& m = object().WorldMatrix();
    const WorldRect local = sprite->LocalBounds();
    const Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.width, local.y}),
                             m.Apply({local.x, local.y + local.height}),
                             m.Apply({local.x + local.width, local.y + local.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite || !context.commands) return;
    Color tint = color;
    tint.a *= context.opacity;
    if (tint.a <= 0) return;
    UvRect uv = sprite->Uv();
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    DrawCommand command;
    command.texture = sprite->SourceTexture();
    command.drawOrder = context.NextOrder(SortingLayer(), sortingOrder);
    command.clip = context.clip;
    AppendQuad(command.vertices, object().WorldMatrix(), sprite->LocalBounds(), uv, tint);
    context.commands->push_back(std::move(command));
}

bool SpriteRenderer::SetAnimatedProperty(std::string_view property, float value) {
    float* channel = ColorChannel(color, property);
    if (!channel) return false;
    *channel = value;
    return true;
}

bool SpriteRenderer::GetAnimatedProperty(std::string_view property, float& value) const {
    const float* channel = ColorChannel(color, property);
    if (!channel) return false;
    value = *channel;
    return true;
}

}  // namespace engine
