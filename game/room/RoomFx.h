#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/content/ToolType.h"

namespace engine {
class ParticleSystem;
}

// The room's effects around its jobs, over the room: the duster's dust puffs, the brush's drops and
// the sponge's bubbles while a tool scrubs its dirt, a last puff where a dirt has faded away, and a
// ring of sparkles where an item lands in its place. One object of the room scene, "RoomFx", carries
// it with its emitters; the particles come from the visual random stream, so they never change how a
// room plays. With reduced motion none of them starts.
class RoomFx : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> drops;
    engine::Ref<engine::ParticleSystem> bubbles;
    engine::Ref<engine::ParticleSystem> lastPuff;
    engine::Ref<engine::ParticleSystem> ring;

    // The room's one, or nothing outside a room.
    static RoomFx* Current();

    // Runs before the first frame: every emitter waits, stopped.
    void OnStart() override;

    // The tool's particles start at the spot it scrubs (world); a tool without its own, none.
    void StartScrub(ToolType tool, engine::Vec3 at);
    // The scrub's particles stop coming; those in the air play out.
    void StopScrub();
    // One puff where a dirt has just gone (world).
    void Puff(engine::Vec3 at);
    // A ring of sparkles where an item has just landed in its place (world).
    void Landed(engine::Vec3 at);
    // The item just placed lands with a squash and settles back to the scale it was placed at.
    void Squash(engine::Object& placed);
    // A short shake (a turn to and fro) of an item whose drop was refused, on its way back.
    void Shake(engine::Object& item);

    static void Describe(engine::ClassInfo<RoomFx>& info);

private:
    engine::Sequence Swing(engine::Ref<engine::Object> target, float length,
                           std::function<void(engine::Object&, float)> pose);
    engine::Ref<engine::ParticleSystem>* ScrubOf(ToolType tool);
};
