/*
 * Turns pointer positions into room positions and moves or poses objects over time, in coroutines
 * that wait between steps.
 */
#include "game/room/RoomKit.h"

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"

using namespace engine;

namespace RoomKit {

Vec3 ScreenToRoom(Vec2 screen) {
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorld(screen, kScreenDepth) : Vec3{};
}

Vec3 PointerInRoom() { return ScreenToRoom(Input::PointerPosition()); }

std::string DirtLayer(int toolNo) { return "Tool" + std::to_string(toolNo) + "Interact"; }

bool TutorialMode() { return Tutorial::bTutorial && GameData::TutorialShown == 0; }

Sequence GlideTo::operator()(Object& object, Vec3 target) const {
    // 0.1 summed ten times in single precision ends just above 1, which ends the loop.
    float t = 0;
    while (t < 1.0f) {
        t += 0.1f;
        // Each step starts from where the object is now, not from where it began, so the glide
        // slows down: after t = 0.1, 0.2 and 0.3 there remain 0.9, 0.72 and 0.504 of the way.
        object.SetPosition(Vec3::Lerp(object.Position(), target, Clamp01(t)));
        co_await WaitSeconds(0.02f);
    }
    object.SetPosition(target);
}

Sequence Pose::operator()(Ref<Object> target, float length, std::function<void(Object&, float)> pose) const {
    for (float t = 0; t < length; t += Time::DeltaTime()) {
        // Looked up again after each wait, because the object may be destroyed between frames. A
        // length of 0 skips the loop, and its division, and gives only the last pose.
        Object* o = target.Get();
        if (!o) co_return;
        pose(*o, t / length);
        co_await EndOfFrame();
    }
    if (Object* o = target.Get()) pose(*o, 1);
}

}  // namespace RoomKit
