#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class ParticleSystem;
}

// The sparkles that fly from a finished task to the task counter: three alike emitters, reused; a
// task takes the first free one, so up to three trails fly at once. The last trail to land lowers
// RoomScene::bTaskAnim once no tool or item animation runs either.
class ParticlesController : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> PS1;
    engine::Ref<engine::ParticleSystem> PS2;
    engine::Ref<engine::ParticleSystem> PS3;
    bool bPS1Active = false;
    bool bPS2Active = false;
    bool bPS3Active = false;

    // Runs before the first frame: the emitters draw over the room and wait, stopped.
    void OnStart() override;

    // One trail from startPos to endPos (world), in front of the room; none when all three fly.
    void ShootPS(engine::Vec3 startPos, engine::Vec3 endPos);

    static void Describe(engine::ClassInfo<ParticlesController>& info);

private:
    // One flight each of PS1, PS2 and PS3, from the task to the counter.
    engine::Sequence MovePS1(engine::Vec3 startPos, engine::Vec3 endPos);
    engine::Sequence MovePS2(engine::Vec3 startPos, engine::Vec3 endPos);
    engine::Sequence MovePS3(engine::Vec3 startPos, engine::Vec3 endPos);
    // One emitter's flight, about half a second at any frame rate; ends with its owner.
    engine::Sequence Fly(engine::Ref<engine::ParticleSystem> ps, bool& active, engine::Vec3 startPos,
                         engine::Vec3 endPos);
};
