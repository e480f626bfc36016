#include "game/room/RoomFx.h"

#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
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

RoomFx* RoomFx::Current() {
    Object* holder = World::Current().Find("RoomFx");
    return holder ? holder->Get<RoomFx>() : nullptr;
}

void RoomFx::OnStart() {
    for (Ref<ParticleSystem>* ps : {&Dust, &Drops, &Bubbles, &LastPuff, &Ring}) {
        if (*ps) (*ps)->Stop();
    }
}

Ref<ParticleSystem>* RoomFx::ScrubOf(ToolType tool) {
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

void RoomFx::StartScrub(ToolType tool, Vec3 at) {
    StopScrub();
    if (Ref<ParticleSystem>* ps = ScrubOf(tool)) PlayAt(ps->Get(), at);
}

void RoomFx::StopScrub() {
    for (Ref<ParticleSystem>* ps : {&Dust, &Drops, &Bubbles}) {
        if (*ps && (*ps)->IsEmitting()) (*ps)->Stop();
    }
}

void RoomFx::Puff(Vec3 at) { PlayAt(LastPuff.Get(), at); }

void RoomFx::Landed(Vec3 at) { PlayAt(Ring.Get(), at); }

void RoomFx::Squash(Object& placed) {
    StartSequence("SquashAndSettle", SquashAndSettle(placed.GetRef(), placed.LocalScale()));
}

void RoomFx::Shake(Object& item) { StartSequence("ShakeBack", ShakeBack(item.GetRef(), item.LocalRotation())); }

// A "no" of the head: it turns, not moves, so the flight home keeps its path and its length, and it
// ends on the item's own turn.
Sequence RoomFx::ShakeBack(Ref<Object> item, float rotation) {
    constexpr float kLength = 0.35f;
    constexpr float kDegrees = 12.0f;
    constexpr float kPi = 3.14159265f;
    for (float t = 0; t < kLength; t += Time::DeltaTime()) {
        Object* o = item.Get();
        if (!o) co_return;
        const float u = t / kLength;
        o->SetLocalRotation(rotation + kDegrees * (1 - u) * std::sin(u * 6 * kPi));
        co_await EndOfFrame();
    }
    if (Object* o = item.Get()) o->SetLocalRotation(rotation);
}

// Wider and lower at the landing, then a damped wobble back; it ends on the placed scale exactly,
// well inside the half second the placing waits after the item is in its place.
Sequence RoomFx::SquashAndSettle(Ref<Object> placed, Vec3 scale) {
    constexpr float kLength = 0.3f;
    constexpr float kDepth = 0.14f;
    constexpr float kPi = 3.14159265f;
    for (float t = 0; t < kLength; t += Time::DeltaTime()) {
        Object* o = placed.Get();
        if (!o) co_return;
        const float u = t / kLength;
        const float wobble = kDepth * (1 - u) * std::cos(u * 2.5f * kPi);
        o->SetLocalScale({scale.x * (1 + wobble), scale.y * (1 - wobble), scale.z});
        co_await EndOfFrame();
    }
    if (Object* o = placed.Get()) o->SetLocalScale(scale);
}

void RoomFx::Describe(ClassInfo<RoomFx>& info) {
    info.Field("Dust", &RoomFx::Dust);
    info.Field("Drops", &RoomFx::Drops);
    info.Field("Bubbles", &RoomFx::Bubbles);
    info.Field("LastPuff", &RoomFx::LastPuff);
    info.Field("Ring", &RoomFx::Ring);
}
