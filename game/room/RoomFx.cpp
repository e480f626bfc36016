#include "game/room/RoomFx.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/room/RoomKit.h"
#include "game/state/PlayMode.h"

using namespace engine;

namespace {

constexpr float kDepth = -1.0f;  // in front of the room, like the task sparkles

// With reduced motion asked for, no effect starts: the room plays the same without them.
bool Still() { return PlayMode::On(PlayChoice::ReducedMotion); }

SoundManager* Sound() { return SoundManager::Instance(); }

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
    for (Ref<ParticleSystem>* ps : {&dust, &drops, &bubbles, &lastPuff, &ring, &sweep, &confetti}) {
        if (*ps) (*ps)->Stop();
    }
}

void RoomFx::OnDestroyed() {
    if (SoundManager* sound = Sound()) sound->StopScrub();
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
    if (SoundManager* sound = Sound()) sound->PlayScrub();
}

void RoomFx::StopScrub() {
    for (Ref<ParticleSystem>* ps : {&dust, &drops, &bubbles}) {
        if (*ps && (*ps)->IsEmitting()) (*ps)->Stop();
    }
    if (SoundManager* sound = Sound()) sound->StopScrub();
}

void RoomFx::Puff(Vec3 at) { PlayAt(lastPuff.Get(), at); }

void RoomFx::Landed(Vec3 at) {
    PlayAt(ring.Get(), at);
    PlusOne(at);
    if (SoundManager* sound = Sound()) sound->PlayLanding();
}

namespace {

// The "+1" rises this far (world units, about 90 design px) while it fades, over its life.
constexpr float kPlusOneRise = 0.8f;
constexpr float kPlusOneLife = 0.8f;
// The gleam crosses the room in a little less than the second the room is looked at.
constexpr float kSweepLength = 0.85f;
// Confetti starts this far above the screen's top edge, so no piece pops into sight.
constexpr float kConfettiAbove = 0.5f;

}  // namespace

void RoomFx::PlusOne(Vec3 at) {
    if (!plusOneParent) return;
    Object* label = Instantiate("Prefabs/FX/PlusOne", plusOneParent.Get());
    if (!label) return;
    label->SetPosition({at.x, at.y, kDepth});
    Text* text = label->Get<Text>();
    const Color colour = text ? text->GetColor() : Color{};
    const bool rise = !Still();
    // Eased out as it rises (quick at first, settling as it goes); fully there for the first half of
    // its life and gone by the end, when it goes.
    StartSequence("PlusOne", RoomKit::Pose{}(label->GetRef(), kPlusOneLife, [at, colour, rise](Object& o, float u) {
                      if (rise) o.SetPosition({at.x, at.y + kPlusOneRise * (1 - (1 - u) * (1 - u)), kDepth});
                      if (Text* shown = o.Get<Text>())
                          shown->SetColor({colour.r, colour.g, colour.b, colour.a * std::min(1.0f, 2 * (1 - u))});
                      if (u >= 1) Destroy(&o);
                  }));
}

void RoomFx::SweepRoom() {
    ParticleSystem* gleam = sweep.Get();
    const Camera* camera = Camera::Main();
    if (!gleam || !camera || Still()) return;
    const WorldRect view = camera->VisibleRect();
    const float y = view.y + view.height / 2;
    gleam->object().SetPosition({view.x, y, kDepth});
    gleam->Play();
    Ref<ParticleSystem> emitter = sweep;
    StartSequence("SweepRoom",
                  RoomKit::Pose{}(gleam->object().GetRef(), kSweepLength, [view, y, emitter](Object& o, float u) {
                      o.SetPosition({view.x + view.width * u, y, kDepth});
                      if (u >= 1 && emitter) emitter->Stop();
                  }));
}

void RoomFx::Celebrate() {
    if (SoundManager* sound = Sound()) sound->PlayCelebration();
    ParticleSystem* paper = confetti.Get();
    const Camera* camera = Camera::Main();
    if (!paper || !camera || Still()) return;
    // The width of any screen shape: the papers start along the whole top edge.
    const WorldRect view = camera->VisibleRect();
    paper->object().SetPosition({view.x + view.width / 2, view.y + view.height + kConfettiAbove, kDepth});
    std::vector<ParticleSystem*> colours;
    paper->object().GetAllInChildren<ParticleSystem>(colours, true);
    for (ParticleSystem* ps : colours) ps->radius = view.width / 2;
    paper->Stop();
    paper->Play();
}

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
    StartSequence("SquashAndSettle", RoomKit::Pose{}(placed.GetRef(), 0.3f, [scale](Object& o, float u) {
                      const float wobble = 0.14f * DampedSwing(u, 1.25f, true);
                      o.SetLocalScale({scale.x * (1 + wobble), scale.y * (1 - wobble), scale.z});
                  }));
}

// A "no" of the head: it turns, not moves, so the flight home keeps its path and its length.
void RoomFx::Shake(Object& item) {
    if (SoundManager* sound = Sound()) sound->PlayRefused();
    if (Still()) return;
    const float rotation = item.LocalRotation();
    StartSequence("ShakeBack", RoomKit::Pose{}(item.GetRef(), 0.35f, [rotation](Object& o, float u) {
                      o.SetLocalRotation(rotation + 12.0f * DampedSwing(u, 3, false));
                  }));
}

void RoomFx::Describe(ClassInfo<RoomFx>& info) {
    info.Field("Dust", &RoomFx::dust);
    info.Field("Drops", &RoomFx::drops);
    info.Field("Bubbles", &RoomFx::bubbles);
    info.Field("LastPuff", &RoomFx::lastPuff);
    info.Field("Ring", &RoomFx::ring);
    info.Field("Sweep", &RoomFx::sweep);
    info.Field("Confetti", &RoomFx::confetti);
    info.Field("PlusOneParent", &RoomFx::plusOneParent);
}
