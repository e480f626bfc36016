/*
 * Flies sparkle trails for finished tasks with a pool of three emitters. ShootPS picks an idle one
 * by its flag and starts the matching sequence, and all three sequences share Fly. When a flight
 * is over, Fly works out afresh whether the room still counts as animating.
 */
#include "game/room/ParticlesController.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/RoomScene.h"

using namespace engine;

namespace {

constexpr const char* kSortingLayer = "TOOL";
constexpr float kDepth = -1.0f;  // in front of the room

void SetSortingLayer(ParticleSystem* ps) {
    if (ps) ps->sortingLayerName = kSortingLayer;
}

ParticleSystem* ChildSystem(const Ref<ParticleSystem>& ps, size_t i) {
    // An unset emitter or a missing child gives null, which SetSortingLayer accepts.
    if (!ps) return nullptr;
    Object* child = ps->object().Child(i);
    return child ? child->Get<ParticleSystem>() : nullptr;
}

}  // namespace

void ParticlesController::OnStart() {
    for (const Ref<ParticleSystem>* ps : {&PS1, &PS2, &PS3}) SetSortingLayer(ps->Get());
    // PS1's child count drives the loop for all three emitters, which are expected to be built
    // alike.
    const size_t children = PS1 ? PS1->object().ChildCount() : 0;
    for (size_t i = 0; i < children; ++i) {
        for (const Ref<ParticleSystem>* ps : {&PS1, &PS2, &PS3}) SetSortingLayer(ChildSystem(*ps, i));
    }
    for (const Ref<ParticleSystem>* ps : {&PS1, &PS2, &PS3}) {
        if (*ps) (*ps)->Stop();
    }
}

void ParticlesController::ShootPS(Vec3 startPos, Vec3 endPos) {
    // Both ends get the same depth, so the interpolated path stays in front of the room
    // throughout.
    const Vec3 from{startPos.x, startPos.y, kDepth};
    const Vec3 to{endPos.x, endPos.y, kDepth};
    // Each flight raises its flag before it first waits, so two tasks of one frame take two emitters.
    if (!bPS1Active)
        StartSequence("MovePS1", MovePS1(from, to));
    else if (!bPS2Active)
        StartSequence("MovePS2", MovePS2(from, to));
    else if (!bPS3Active)
        StartSequence("MovePS3", MovePS3(from, to));
}

Sequence ParticlesController::MovePS1(Vec3 startPos, Vec3 endPos) { return Fly(PS1, bPS1Active, startPos, endPos); }
Sequence ParticlesController::MovePS2(Vec3 startPos, Vec3 endPos) { return Fly(PS2, bPS2Active, startPos, endPos); }
Sequence ParticlesController::MovePS3(Vec3 startPos, Vec3 endPos) { return Fly(PS3, bPS3Active, startPos, endPos); }

// The flag is a reference to the controller's member, so the flight must not outlive the
// controller.
Sequence ParticlesController::Fly(Ref<ParticleSystem> ps, bool& active, Vec3 startPos, Vec3 endPos) {
    active = true;
    co_await EndOfFrame();
    if (ps) ps->Play();
    float t = 0;
    do {
        if (ps) ps->object().SetPosition(Vec3::Lerp(startPos, endPos, t));
        // The factor 2 makes a flight last half a second. With frames of 0.15 s, t runs 0, 0.3,
        // 0.6, 0.9 and then stops at 1.2, so the exact end position is set after the loop.
        t += 2.0f * Time::DeltaTime();
        co_await EndOfFrame();
    } while (t < 1.0f);
    if (ps) {
        ps->object().SetPosition(endPos);
        ps->Stop();  // the sparkles in the air play out
    }
    // Lowered before the wait, so the emitter can already serve the next task.
    active = false;
    co_await WaitSeconds(CleaningTool::bCleaning ? 0.7f : 0.3f);
    // Read after the wait, so a trail or cleaning that began meanwhile keeps the flag up.
    RoomScene::bTaskAnim = bPS1Active || bPS2Active || bPS3Active || CleaningTool::bCleaning || Item::bCleaning;
}

void ParticlesController::Describe(ClassInfo<ParticlesController>& info) {
    info.Field("PS1", &ParticlesController::PS1);
    info.Field("PS2", &ParticlesController::PS2);
    info.Field("PS3", &ParticlesController::PS3);
}
