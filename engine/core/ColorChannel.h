#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The channel of a colour an animation names: "color.r", "color.g", "color.b", "color.a"; null otherwise.
// The one rule for every behaviour that draws with a colour (sprites, images, texts). "alpha" is not
// a channel: it is a group's opacity, and an object with both a group and an image (the intro's
// curtain) fades once, by its group.
inline float* ColorChannel(Color& color, std::string_view property) {
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    if (property == "color.a") return &color.a;
    return nullptr;
}

inline const float* ColorChannel(const Color& color, std::string_view property) {
    return ColorChannel(const_cast<Color&>(color), property);
}

}  // namespace engine
