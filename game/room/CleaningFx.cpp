/*
 * Moves the room's particle emitters to a spot and starts or stops them. StartScrub and StopScrub
 * bracket one tool's work and share three emitters, picked by tool type; Puff uses the fourth by
 * itself. An emitter that is not set is passed over.
 */
#include "game/room/CleaningFx.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kDepth = -1.0f;  // in front of the room, like the task sparkles

void PlayAt(ParticleSystem* ps, Vec3 at) {
    if (!ps) return;
    ps->Stop();  // a new start, even while the last one's emission runs
    ps->object().SetPosition({at.x, at.y, kDepth});
    ps->Play();
}

}  // namespace

CleaningFx* CleaningFx::Current() {
    Object* holder = World::Current().Find("CleaningFx");
    return holder ? holder->Get<CleaningFx>() : nullptr;
}

void CleaningFx::OnStart() {
    for (Ref<ParticleSystem>* ps : {&Dust, &Drops, &Bubbles, &LastPuff}) {
        if (*ps) (*ps)->Stop();
    }
}

// Points at the member itself; null means the tool has no particles, and StartScrub then plays
// nothing.
Ref<ParticleSystem>* CleaningFx::ScrubOf(ToolType tool) {
    switch (tool) {
        case ToolType::duster:
            return &Dust;
        case ToolType::brush:
            return &Drops;
        case ToolType::sponge:
            return &Bubbles;
        default:
            return nullptr;
    }
}

void CleaningFx::StartScrub(ToolType tool, Vec3 at) {
    // Stopping first leaves one scrub at a time: a brush after a duster ends Dust before Drops
    // starts.
    StopScrub();
    if (Ref<ParticleSystem>* ps = ScrubOf(tool)) PlayAt(ps->Get(), at);
}

void CleaningFx::StopScrub() {
    // LastPuff is left out, so the end of a scrub does not cut off a puff.
    for (Ref<ParticleSystem>* ps : {&Dust, &Drops, &Bubbles}) {
        if (*ps && (*ps)->IsEmitting()) (*ps)->Stop();
    }
}

void CleaningFx::Puff(Vec3 at) { PlayAt(LastPuff.Get(), at); }

void CleaningFx::Describe(ClassInfo<CleaningFx>& info) {
    info.Field("Dust", &CleaningFx::Dust);
    info.Field("Drops", &CleaningFx::Drops);
    info.Field("Bubbles", &CleaningFx::Bubbles);
    info.Field("LastPuff", &CleaningFx::LastPuff);
}
