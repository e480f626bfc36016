#pragma once
#include <string>

#include "engine/core/FrameSystem.h"

namespace engine {

// Lets go of what the texts of the last screen left in the shared rasterizer (their rendered runs,
// the faces and glyph caches they opened) when a new screen has loaded: the new screen's texts
// render what they show, and the old screen's are not kept beside them while it loads.
class TextSystem : public FrameSystem {
public:
    explicit TextSystem(World& world) : FrameSystem(world) {}

    void OnSceneLoaded(const std::string& scene) override;
};

}  // namespace engine
