#include "engine/render/RenderClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderClasses() {
    ClassRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ClassRegistry::Register<Camera>("Camera");
}

}  // namespace engine
