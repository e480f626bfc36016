#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/content/ToolType.h"

namespace engine {
class ParticleSystem;
}

// What a cleaning gives off, over the room: the duster's dust puffs, the brush's drops and the
// sponge's bubbles while a tool scrubs its dirt, and a last puff where a dirt has faded away. One
// object of the room scene, "CleaningFx", carries it with its emitters; the particles come from the
// visual random stream, so they never change how a room plays.
class CleaningFx : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> Dust;
    engine::Ref<engine::ParticleSystem> Drops;
    engine::Ref<engine::ParticleSystem> Bubbles;
    engine::Ref<engine::ParticleSystem> LastPuff;

    // The room's one, or nothing outside a room.
    static CleaningFx* Current();

    // Runs before the first frame: every emitter waits, stopped.
    void OnStart() override;

    // The tool's particles start at the spot it scrubs (world); a tool without its own, none.
    void StartScrub(ToolType tool, engine::Vec3 at);
    // The scrub's particles stop coming; those in the air play out.
    void StopScrub();
    // One puff where a dirt has just gone (world).
    void Puff(engine::Vec3 at);

    static void Describe(engine::ClassInfo<CleaningFx>& info);

private:
    engine::Ref<engine::ParticleSystem>* ScrubOf(ToolType tool);
};
