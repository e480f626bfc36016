#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture, PixelRect rect, Vec2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(border) {}

WorldRect Sprite::LocalBounds() const {
    const Vec2 size = WorldSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UvRect Sprite::Uv() const {
    const float w = texture_ ? static_cast<float>(texture_->Width()) : 0.0f;
    const float h = texture_ ? static_cast<float>(texture_->Height()) : 0.0f;
    if (w <= 0 || h <= 0) return {};
    return {static_cast<float>(rect_.x) / w, static_cast<float>(rect_.y) / h,
            static_cast<float>(rect_.x + rect_.width) / w, static_cast<float>(rect_.y + rect_.height) / h};
}

void AppendQuad(std::vector<DrawVertex>& out, const Affine2& matrix, const WorldRect& local, const UvRect& uv,
                Color color) {
    const float l = local.x, b = local.y, r = local.x + local.width, t = local.y + local.height;
    const DrawVertex topLeft{matrix.Apply({l, t}), color, {uv.u0, uv.v0}};
    const DrawVertex topRight{matrix.Apply({r, t}), color, {uv.u1, uv.v0}};
    const DrawVertex bottomLeft{matrix.Apply({l, b}), color, {uv.u0, uv.v1}};
    const DrawVertex bottomRight{matrix.Apply({r, b}), color, {uv.u1, uv.v1}};
    out.insert(out.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

bool FieldCodec<std::shared_ptr<const Sprite>>::Read(const nlohmann::json& j, std::shared_ptr<const Sprite>& out,
                                                     FieldContext& ctx, std::string_view field) {
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.Error(field, "expects a sprite path");
        return false;
    }
    std::string error;
    out = Sprites::Load(j.get_ref<const std::string&>(), error);
    if (!out) {
        ctx.Error(field, error);
        return false;
    }
    return true;
}

}  // namespace engine
