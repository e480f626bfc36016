#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/draw/DrawContext.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite in the world, as a textured quad under its object's full transform (so a rotated
// child of a non-uniformly scaled parent shears), tinted by color and the inherited opacity.
// The fields are the ones scene files and game code set directly.
class SpriteRenderer : public Behaviour, public Drawable, public SortedPicture {
public:
    static void Describe(ClassInfo<SpriteRenderer>& info);

    std::shared_ptr<const Sprite> sprite;
    Color color;
    // Looked up by name at draw time; an unknown name draws on "Default" (and logs once).
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // The index of sortingLayerName among the project's sorting layers.
    int SortingLayer();
    // The sprite's rectangle in the world (the bounding box of its transformed corners); empty without a sprite.
    WorldRect Bounds() const;

    void Draw(DrawContext& context) override;
    int PictureSortingLayer() override { return SortingLayer(); }
    int PictureSortingOrder() const override { return sortingOrder; }
    std::optional<WorldRect> PictureLocalBounds() const override;
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool GetAnimatedProperty(std::string_view property, float& value) const override;

private:
    std::string unknownLogged_;  // the last unknown layer name reported, so each is one line
};

}  // namespace engine
