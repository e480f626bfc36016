#include "game/room/Glow.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

using namespace engine;

void Glow::OnStart() { imgGlow = BehaviourRefOf<Image>(&object()); }

void Glow::OnLateUpdate() {
    // A destroyed item counts as none, so the glow never hangs where a removed object was.
    Object* item = ActiveItem.Get();
    const bool shown = item && item->InWorld();
    if (imgGlow) imgGlow->SetEnabled(shown);
    if (shown) object().SetPosition(item->Position());
}

void Glow::Describe(ClassInfo<Glow>& info) {
    info.Field("imgGlow", &Glow::imgGlow);
    info.Field("ActiveItem", &Glow::ActiveItem);
}
