#include "engine/ui/Mask.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Describe(ClassInfo<Mask>& info) { info.Field("showMaskGraphic", &Mask::showMaskGraphic_); }

WorldRect Mask::ClipRect() const {
    const RectTransform* rect = object().Get<RectTransform>();
    return rect ? rect->WorldBounds() : WorldRect{};
}

void Mask::EnterScope(DrawContext& context) {
    if (!IsActiveAndEnabled()) return;
    const WorldRect box = ClipRect();
    context.clip = context.clip ? context.clip->Intersect(box) : box;
}

}  // namespace engine
