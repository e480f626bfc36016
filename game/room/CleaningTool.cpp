#include "game/room/CleaningTool.h"

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/room/RoomFx.h"
#include "game/room/RoomKit.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/GameStatics.h"
#include "game/state/Rooms.h"

using namespace engine;
using RoomKit::TutorialMode;

namespace {

constexpr float kHitRadius = 0.5f;

// Where each kind of tool sits in its slot; the others keep their authored place.
std::optional<Vec2> SlotPlace(ToolType type) {
    switch (type) {
        case ToolType::duster:
        case ToolType::sponge:
        case ToolType::brush:
            return Vec2{0, 0};
        case ToolType::broom:
            return Vec2{48, 69};
        default:
            return std::nullopt;
    }
}

const char* CleaningTrigger(ToolType type) {
    switch (type) {
        case ToolType::duster:
            return "tDusterClean";
        case ToolType::sponge:
            return "tUpDownClean";
        case ToolType::brush:
            return "tLeftRightClean";
        default:
            return nullptr;
    }
}

SoundManager* Sound() { return SoundManager::Instance(); }

}  // namespace

void CleaningTool::OnStart() {
    bCleaning = false;
    cleaningToolNo = 0;
    bDrag = false;
    activeToolNo = 0;
    recTransform = BehaviourRefOf<RectTransform>(&object());
    if (recTransform) {
        if (std::optional<Vec2> place = SlotPlace(toolType)) recTransform->SetAnchoredPosition(*place);
    }
    StartPosition = object().Position();
    StartParent = object().Parent() ? object().Parent()->GetRef() : Ref<Object>();
    if (Object* active = World::Current().Find("ActiveTool")) ActiveToolParent = active->GetRef();
}

void CleaningTool::OnUpdate() {
    if (GameData::bOutOfTime && bDrag) {
        StartSequence("MoveBack", MoveBack());
        bDrag = false;
    }
}

unsigned CleaningTool::PointerKindsHandled() const { return PointerBeginDrag | PointerDrag | PointerEndDrag; }

void CleaningTool::OnBeginDrag(const PointerEvent& e) {
    if (GameData::bOutOfTime) return;
    if (TutorialMode() && !(ToolNo == 1 && Tutorial::TutorialPhase == Tutorial::AwaitingTool)) return;
    // A tool on its way home is nobody's to take: its flight ends by putting it in the slot.
    if (bIskoriscen || bDrag || bMovingBack || activeToolNo != 0) return;
    SetCleaning(false);
    if (SoundManager* sound = Sound()) sound->Play_ToolClick();
    bDrag = true;
    // Taken from where the finger went down on the tool, not from where it is now: the drag starts
    // only once the finger has moved past the threshold, and a quick finger (or a tall screen, whose
    // threshold is more pixels) is well past it by then, so the tool would hang that far off.
    diffPos = object().Position() - RoomKit::ScreenToRoom(e.pressPosition);
    diffPos.z = 0;
    // Out of the slot's mask while it is in the hand.
    if (ActiveToolParent) object().SetParent(ActiveToolParent.Get(), true);
    activeToolNo = ToolNo;
}

void CleaningTool::FollowPointer(const PointerEvent& event) {
    x = event.position.x;
    y = event.position.y;
    if (Camera::Main()) object().SetPosition(RoomKit::ScreenToRoom({x, y}) + diffPos);
}

void CleaningTool::OnDrag(const PointerEvent& event) {
    if (bIskoriscen || !bDrag || activeToolNo != ToolNo) return;
    FollowPointer(event);
}

void CleaningTool::OnEndDrag(const PointerEvent& event) {
    if (GameData::bOutOfTime) {
        StartSequence("MoveBack", MoveBack());
        return;
    }
    if (bIskoriscen || !bDrag || activeToolNo != ToolNo) return;
    FollowPointer(event);
    object().SetLocalScale({1, 1, 1});
    bDrag = false;

    // Dirt of the other tools lies on other layers and is never hit.
    const Vec3 head = HeadPosition();
    const std::vector<Collider2D*> hits =
        Physics2D::OverlapCircleAll(head.XY(), kHitRadius, ProjectSettings::LayerMask({RoomKit::DirtLayer(ToolNo)}));
    if (hits.empty()) {
        if (SoundManager* sound = Sound()) sound->Play_Error();
        StartSequence("MoveBack", MoveBack());
        return;
    }
    Object* target = nullptr;
    for (Collider2D* hit : hits) {
        target = &hit->object();
        target->SendMessage("FadeOut_CleaningTool");
        if (ToolNo >= 1 && ToolNo <= 3) {
            int& left = RoomScene::ToolActionsLeft[static_cast<size_t>(ToolNo - 1)];
            left -= 1;
            if (left <= 0) bIskoriscen = true;
        }
    }
    if (const char* trigger = CleaningTrigger(toolType)) {
        Object* anim = object().Child(0);
        if (Animator* animator = anim ? anim->Get<Animator>() : nullptr) animator->SetTrigger(trigger);
    }
    // The tool settles where its head lies on the dirt, so the cleaning animation scrubs the dirt.
    Vec3 headToTool = object().Position() - head;
    headToTool.z = 0;
    scrubSpot_ = target->Position();
    StartSequence("CleanAndMoveBack", CleanAndMoveBack(target->Position() + headToTool));
    if (TutorialMode() && Tutorial::TutorialPhase == Tutorial::AwaitingTool)
        Tutorial::TutorialPhase = Tutorial::ToolUsed;
}

Vec3 CleaningTool::HeadPosition() const {
    const Object* anim = object().Child(0);
    const Image* picture = anim ? anim->Get<Image>() : nullptr;
    if (!picture) return object().Position();
    return {anim->TransformPoint(picture->DrawRect().PointAt(headPoint)), object().Position().z};
}

void CleaningTool::StartMoveBack() { StartSequence("MoveBack", MoveBack()); }

// The tool flies in the layer of the tool in hand, over the whole bar, and goes into its slot (and
// under the slot's mask) only once it is there: the slot stays drawn and no neighbouring cell covers
// the flight.
Sequence CleaningTool::FlyHome() {
    if (ActiveToolParent) object().SetParent(ActiveToolParent.Get(), true);
    co_await EndOfFrame();
    co_await RoomKit::Glide(object(), StartPosition);
    if (StartParent) object().SetParent(StartParent.Get(), true);
}

void CleaningTool::ShowUsedUp() {
    Object* slot = StartParent.Get();
    Object* cell = slot ? slot->Parent() : nullptr;
    Object* overlay = cell ? cell->FindChild("toolInactive") : nullptr;
    if (!overlay) return;
    overlay->SetActive(true);
    if (Image* image = overlay->Get<Image>()) image->SetEnabled(true);
}

Sequence CleaningTool::CleanAndMoveBack(Vec3 approachPoint) {
    RoomScene::bTaskAnim = true;
    SetCleaning(true);
    for (int k = 1; k <= 5; ++k) {
        object().SetPosition(Vec3::Lerp(object().Position(), approachPoint, Clamp01(0.2f * static_cast<float>(k))));
        co_await WaitSeconds(0.02f);
    }
    co_await WaitSeconds(0.1f);
    co_await EndOfFrame();
    RoomFx* fx = RoomFx::Current();
    if (fx) fx->StartScrub(toolType, scrubSpot_);
    // The cleaning animation the drop triggered sets how long the tool stays on the dirt.
    Object* anim = object().Child(0);
    Animator* animator = anim ? anim->Get<Animator>() : nullptr;
    co_await WaitSeconds(animator ? animator->CurrentStateLength(0) : 0.0f);
    if (fx) fx->StopScrub();
    co_await FlyHome();
    activeToolNo = 0;
    if (bIskoriscen) ShowUsedUp();
    co_await WaitSeconds(0.5f);
    SetCleaning(false);
}

// The flag is shared by all tools, but only the tool that raised it may lower it: another tool's
// drag must not let the end of time cut a cleaning short.
void CleaningTool::SetCleaning(bool cleaning) {
    if (cleaning) {
        bCleaning = true;
        cleaningToolNo = ToolNo;
    } else if (cleaningToolNo == ToolNo) {
        bCleaning = false;
        cleaningToolNo = 0;
    }
}

Sequence CleaningTool::MoveBack() {
    co_await EndOfFrame();
    if (bMovingBack) co_return;
    bMovingBack = true;
    co_await FlyHome();
    // The tutorial's demonstration sends the tool home without taking the lock; its flight must
    // not release a lock another drag may hold.
    if (activeToolNo == ToolNo) activeToolNo = 0;
    bMovingBack = false;
}

std::array<ToolType, 3> CleaningTool::ReturnRoomTools(int room) {
    if (IsRoomNumber(room)) return {ToolType::duster, ToolType::brush, ToolType::sponge};
    return {ToolType::none, ToolType::none, ToolType::none};
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), CleaningTool::activeToolNo, CleaningTool::bCleaning,
                                  CleaningTool::cleaningToolNo};
}  // namespace

void CleaningTool::Describe(ClassInfo<CleaningTool>& info) {
    info.Field("toolType", &CleaningTool::toolType);
    info.Field("ToolNo", &CleaningTool::ToolNo);
    info.Field("headPoint", &CleaningTool::headPoint);
    info.Message("StartMoveBack", &CleaningTool::StartMoveBack);
    info.Sequence("CleanAndMoveBack", &CleaningTool::CleanAndMoveBack);
    info.Sequence("MoveBack", &CleaningTool::MoveBack);
}
