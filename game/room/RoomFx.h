#pragma once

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
// ring of sparkles and a rising "+1" where an item lands in its place, a gleam over the tidy room
// and confetti over the screen at the win; and the sounds that go with them. One object of the room
// scene, "RoomFx", carries it with its emitters; the particles come from the visual random stream, so
// they never change how a room plays. With reduced motion no particle and no movement starts: the
// "+1" fades where it appeared, and every sound still plays.
class RoomFx : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> drops;
    engine::Ref<engine::ParticleSystem> bubbles;
    engine::Ref<engine::ParticleSystem> lastPuff;
    engine::Ref<engine::ParticleSystem> ring;
    engine::Ref<engine::ParticleSystem> sweep;
    // Its child systems, one per colour of paper, fall together.
    engine::Ref<engine::ParticleSystem> confetti;
    // Where each "+1" is made (the HUD's canvas), from the template Prefabs/FX/PlusOne.
    engine::Ref<engine::Object> plusOneParent;

    // The room's one, or nothing outside a room.
    static RoomFx* Current();

    // Runs before the first frame: every emitter waits, stopped.
    void OnStart() override;
    // Runs when the room goes (a scene load mid-scrub): the scrub's loop must not outlive its room,
    // since the sound manager does.
    void OnDestroyed() override;

    // The tool's particles start at the spot it scrubs (world), and the scrub's sound repeats softly
    // until StopScrub; a tool without its own particles has only the sound.
    void StartScrub(ToolType tool, engine::Vec3 at);
    // The scrub's particles stop coming (those in the air play out) and its sound stops.
    void StopScrub();
    // One puff where a dirt has just gone (world).
    void Puff(engine::Vec3 at);
    // A ring of sparkles and a rising "+1" where an item has just landed in its place (world), with
    // the landing's sound.
    void Landed(engine::Vec3 at);
    // A gleam of sparkles that crosses the room from left to right, over the second the finished
    // room is looked at before its popup.
    void SweepRoom();
    // Confetti falling over the whole screen and the celebration's sound, as the win popup opens.
    void Celebrate();
    // The item just placed lands with a squash and settles back to the scale it was placed at.
    void Squash(engine::Object& placed);
    // A short shake (a turn to and fro) of an item whose drop was refused, on its way back, and the
    // refusal's own sound.
    void Shake(engine::Object& item);

    static void Describe(engine::ClassInfo<RoomFx>& info);

private:
    engine::Ref<engine::ParticleSystem>* ScrubOf(ToolType tool);
    void PlusOne(engine::Vec3 at);
};
