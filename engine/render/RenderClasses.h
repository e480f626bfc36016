#pragma once

namespace engine {

// Registers the render module's behaviours by the names scene files use: "SpriteRenderer", "Camera".
void RegisterRenderClasses();

}  // namespace engine
