#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
class Behaviour;

// A rectangle in world units (x, y is the bottom-left corner).
struct WorldRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    WorldRect Intersect(const WorldRect& o) const;
};

// Where a drawn thing stands in the drawing order: sorting layer, then order in layer, then the
// hierarchy order of the walk. A larger key is drawn later, so it is on top.
struct DrawOrder {
    int sortingLayer = 0;
    int order = 0;
    std::uint64_t sequence = 0;
    bool operator<(const DrawOrder& o) const {
        if (sortingLayer != o.sortingLayer) return sortingLayer < o.sortingLayer;
        if (order != o.order) return order < o.order;
        return sequence < o.sequence;
    }
};

struct DrawVertex {
    Vec2 position;  // world units
    Color color;
    Vec2 uv;
};

// One textured (or plain, texture null) triangle list to draw.
struct DrawCommand {
    const Texture* texture = nullptr;
    std::vector<DrawVertex> vertices;  // triangles, three vertices each
    DrawOrder drawOrder;
    std::optional<WorldRect> clip;
};

// Something under the pointer that may receive its events: a UI graphic with its raycast target on,
// or a 2D collider. Gathered by the same walk that draws, so "top-most" means "drawn last".
struct PointerCandidate {
    Behaviour* target = nullptr;
    DrawOrder drawOrder;
    std::optional<WorldRect> clip;
    bool blocked = false;  // under a group that lets no input through
};

// The state of the walk over the scene that draws it: what every graphic below the current object
// inherits from its ancestors (opacity of groups, the clip of masks, a canvas's sorting layer).
struct DrawContext {
    float opacity = 1.0f;
    std::optional<WorldRect> clip;
    std::optional<int> sortingLayerOverride;
    std::optional<int> orderOverride;
    bool inputBlocked = false;
    bool interactable = true;
    std::uint64_t nextSequence = 0;
    std::vector<DrawCommand>* commands = nullptr;         // null in a pick-only walk
    std::vector<PointerCandidate>* candidates = nullptr;  // null in a draw-only walk

    // For things that carry their own sorting (sprites, particles, colliders): a canvas above them
    // does not change it, so a dragged item can rise to "MOVE" from inside the room's canvas.
    DrawOrder NextOrder(int sortingLayer, int order) { return {sortingLayer, order, nextSequence++}; }
    // For UI graphics: the nearest canvas decides their layer and order.
    DrawOrder NextCanvasOrder(int sortingLayer, int order) {
        return {sortingLayerOverride.value_or(sortingLayer), orderOverride ? *orderOverride : order, nextSequence++};
    }
};

// A behaviour that draws itself. Called once per drawn frame, in hierarchy order, while active and enabled.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(DrawContext& context) = 0;
};

// A behaviour that changes what its object's descendants inherit (a group, a mask, a canvas). Enter
// runs before the object's own drawables and its children; the walk restores the context afterwards.
class DrawScope {
public:
    virtual ~DrawScope() = default;
    virtual void EnterScope(DrawContext& context) = 0;
};

// A behaviour that can be under the pointer (a UI graphic with its raycast target on, a 2D
// collider). The picking walk (the same walk as drawing, with the same inherited context) asks it
// to add itself as a candidate; the event system then tests the candidates from the top down.
class Pickable {
public:
    virtual ~Pickable() = default;
    virtual void CollectPick(DrawContext& context) = 0;
    virtual bool HitTest(Vec2 world) const = 0;
};

// A behaviour that shows a picture with its own place in the drawing order (a sprite renderer).
// A collider on the same object is touched where that picture is seen, so it takes the picture's
// place in the order and, when it fits itself, the picture's rectangle.
class SortedPicture {
public:
    virtual ~SortedPicture() = default;
    // The index of its sorting layer among the project's sorting layers, and its order in that layer.
    virtual int PictureSortingLayer() = 0;
    virtual int PictureSortingOrder() const = 0;
    // Its rectangle in its object's local space; none while it has no picture.
    virtual std::optional<WorldRect> PictureLocalBounds() const = 0;
};

}  // namespace engine
