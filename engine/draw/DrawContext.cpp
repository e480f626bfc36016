#include "engine/draw/DrawContext.h"

#include <algorithm>

namespace engine {

WorldRect WorldRect::Intersect(const WorldRect& o) const {
    const float left = std::max(x, o.x);
    const float bottom = std::max(y, o.y);
    const float right = std::min(x + width, o.x + o.width);
    const float top = std::min(y + height, o.y + o.height);
    // Disjoint rectangles give an empty one at the overlap's corner rather than a negative size.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace engine
