#include "game/room/RoomFx.h"

#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "game/state/PlayMode.h"

using namespace engine;

namespace {

constexpr float kDepth = -1.0f;  // in front of the room, like the task sparkles

// With reduced motion asked for, no effect starts: the room plays the same without them.
bool Still() { return PlayMode::On(PlayChoice::ReducedMotion); }

void PlayAt(ParticleSystem* ps, Vec3 at) {
    if (!ps || Still()) return;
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
    for (Ref<ParticleSystem>* ps : {&dust, &drops, &bubbles, &lastPuff, &ring}) {
        if (*ps) (*ps)->Stop();
    }
}

Ref<ParticleSystem>* RoomFx::ScrubOf(ToolType tool) {
    switch (tool) {
        case ToolType::duster:
            return &dust;
        case ToolType::brush:
            return &drops;
        case ToolType::sponge:
            return &bubbles;
        default:
            return nullptr;
    }
}

void RoomFx::StartScrub(ToolType tool, Vec3 at) {
    StopScrub();
    if (Ref<ParticleSystem>* ps = ScrubOf(tool)) PlayAt(ps->Get(), at);
}

void RoomFx::StopScrub() {
    for (Ref<ParticleSystem>* ps : {&dust, &drops, &bubbles}) {
        if (*ps && (*ps)->IsEmitting()) (*ps)->Stop();
    }
}

void RoomFx::Puff(Vec3 at) { PlayAt(lastPuff.Get(), at); }

void RoomFx::Landed(Vec3 at) { PlayAt(ring.Get(), at); }

namespace {

constexpr float kPi = 3.14159265f;

// A swing that dies away over a length of seconds: full at u = 0, exactly 0 at u = 1.
float DampedSwing(float u, float turns, bool fromPeak) {
    const float phase = u * turns * 2 * kPi;
    return (1 - u) * (fromPeak ? std::cos(phase) : std::sin(phase));
}

}  // namespace

// Wider and lower at the landing, then a damped wobble back to the placed scale, well inside the half
// second the placing waits after the item is in its place.
void RoomFx::Squash(Object& placed) {
    if (Still()) return;
    const Vec3 scale = placed.LocalScale();
    StartSequence("SquashAndSettle", Swing(placed.GetRef(), 0.3f, [scale](Object& o, float u) {
                      const float wobble = 0.14f * DampedSwing(u, 1.25f, true);
                      o.SetLocalScale({scale.x * (1 + wobble), scale.y * (1 - wobble), scale.z});
                  }));
}

// A "no" of the head: it turns, not moves, so the flight home keeps its path and its length.
void RoomFx::Shake(Object& item) {
    if (Still()) return;
    const float rotation = item.LocalRotation();
    StartSequence("ShakeBack", Swing(item.GetRef(), 0.35f, [rotation](Object& o, float u) {
                      o.SetLocalRotation(rotation + 12.0f * DampedSwing(u, 3, false));
                  }));
}

// Poses the object for u from 0 towards 1 over the length, frame by frame, and ends on u = 1, where a
// swing is back at rest; it stops with the object.
Sequence RoomFx::Swing(Ref<Object> target, float length, std::function<void(Object&, float)> pose) {
    for (float t = 0; t < length; t += Time::DeltaTime()) {
        Object* o = target.Get();
        if (!o) co_return;
        pose(*o, t / length);
        co_await EndOfFrame();
    }
    if (Object* o = target.Get()) pose(*o, 1);
}

void RoomFx::Describe(ClassInfo<RoomFx>& info) {
    info.Field("Dust", &RoomFx::dust);
    info.Field("Drops", &RoomFx::drops);
    info.Field("Bubbles", &RoomFx::bubbles);
    info.Field("LastPuff", &RoomFx::lastPuff);
    info.Field("Ring", &RoomFx::ring);
}
