#include "game/room/Glow.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

void Glow::OnStart() { imgGlow = BehaviourRefOf<Image>(&object()); }

void Glow::OnLateUpdate() {
    // A destroyed item counts as none, so the glow never hangs where a removed object was.
    Object* item = ActiveItem.Get();
    const bool shown = item && item->InWorld();
    if (imgGlow) imgGlow->SetEnabled(shown);
    if (!shown) return;
    object().SetPosition(item->Position());
    // Just under the item it marks, in the item's own sorting: on the room's bottom layer a glow
    // behind a dragged item (drawn above everything on MOVE) is hidden by the furniture it passes.
    const SpriteRenderer* picture = item->Get<SpriteRenderer>();
    Canvas* canvas = object().Get<Canvas>();
    if (picture && canvas) {
        canvas->SetSortingLayerName(picture->sortingLayerName);
        canvas->SetSortingOrder(picture->sortingOrder - 1);
    }
}

void Glow::Describe(ClassInfo<Glow>& info) {
    info.Field("imgGlow", &Glow::imgGlow);
    info.Field("ActiveItem", &Glow::ActiveItem);
}
