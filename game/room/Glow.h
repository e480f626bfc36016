#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The soft halo on the scene object "GLOW" that marks the item the player works on. Items hand it
// over through their SetGlow and ReleaseGlow; the last one to set it wins.
class Glow : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgGlow;
    engine::Ref<engine::Object> ActiveItem;

    // Runs before the first frame: takes the image on its own object.
    void OnStart() override;
    // Runs after every frame's updates, so it sees where the drag and the glides put the item.
    void OnLateUpdate() override;

    static void Describe(engine::ClassInfo<Glow>& info);
};
