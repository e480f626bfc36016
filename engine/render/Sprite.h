#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/FieldContext.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"

namespace engine {

class Texture;

// A rectangle of texture pixels, origin at the image's top-left corner (y down), as images are stored.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Normalised texture coordinates of a sprite's corners: (u0, v0) is its top-left, (u1, v1) its bottom-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Border widths in pixels that a sliced (nine-patch) drawing keeps unstretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A picture to draw: a rectangle of a texture, the point it hangs from (pivot, 0..1 from its
// bottom-left corner) and its import scale. Its size in world units is its pixels divided by
// pixelsPerUnit, before the object's transform.
class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Texture> texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit,
           SpriteBorder border = {});

    const std::string& Name() const { return name_; }
    const Texture* SourceTexture() const { return texture_.get(); }
    PixelRect Rect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }

    Vec2 PixelSize() const { return {static_cast<float>(rect_.width), static_cast<float>(rect_.height)}; }
    Vec2 WorldSize() const { return PixelSize() / pixelsPerUnit_; }
    // The sprite's rectangle in its object's space: the pivot sits at the origin.
    WorldRect LocalBounds() const;
    UvRect Uv() const;

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    PixelRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
};

// Appends two triangles covering local (in the space that matrix maps to the world) with the uv
// corners given: uv's top-left lands on local's top-left.
void AppendQuad(std::vector<DrawVertex>& out, const Affine2& matrix, const WorldRect& local, const UvRect& uv,
                Color color);

// A sprite field in a scene file is the sprite's resource path ("UI/Icons/Pause"), or null.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const Sprite>& out, FieldContext& ctx,
                     std::string_view field);
};

}  // namespace engine
