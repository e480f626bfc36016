#include "game/room/Tutorial.h"

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/RoomMap.h"
#include "game/room/CleaningTool.h"
#include "game/room/RoomScene.h"
#include "game/room/TutorialGuide.h"
#include "game/room/TutorialLines.h"
#include "game/state/GameData.h"
#include "game/state/GameStatics.h"

using namespace engine;

namespace {

// A demonstration move runs its factor to 1.1, so the pointer rests briefly on the end point.
constexpr float kMoveEnd = 1.1f;
constexpr float kShowAgainAfter = 5.0f;
// The length of the hand's fade-out.
constexpr float kFadeOutTime = 0.4f;

Object* FindDescendant(Object& root, const std::string& name) {
    for (const auto& child : root.Children()) {
        if (child->Name() == name) return child.get();
        if (Object* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// A rectangle is laid out again from its anchored position, so that is written too: the carried tool
// stays on the fingertip whatever its anchors in the new parent.
void PlaceOnParentOrigin(Object& object) {
    object.SetLocalPosition({0, 0, 0});
    if (auto* rect = object.Get<RectTransform>()) {
        const UiRect parent = rect->ParentRect();
        const Vec2 lo = parent.PointAt(rect->AnchorMin());
        const Vec2 hi = parent.PointAt(rect->AnchorMax());
        const Vec2 pivot = rect->Pivot();
        const Vec2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
        rect->SetAnchoredPosition(-reference);
    }
}

// Markers a room's map may point at an anchor (the anchor's child is then the item the step shows);
// F1Start and F4Start are wired in the scene (the tool slot and the hint button).
struct MarkerSlot {
    const char* name;
    Ref<Object> Tutorial::*field;
    bool onRoomMap;
};
constexpr MarkerSlot kMarkers[] = {{"F1Start", &Tutorial::F1Start, false}, {"F1End", &Tutorial::F1End, true},
                                   {"F2Start", &Tutorial::F2Start, true},  {"F3Start", &Tutorial::F3Start, true},
                                   {"F3End", &Tutorial::F3End, true},      {"F4Start", &Tutorial::F4Start, false}};

// The smallest box holding both.
WorldRect Joined(const WorldRect& a, const WorldRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where a step's target shows in the world: its pictures and those under it (an anchor's item), or
// its rectangle (a button); a bare spot is a point there.
WorldRect BoundsOf(const Object& target) {
    std::optional<WorldRect> box;
    const auto walk = [&](const Object& o, const auto& self) -> void {
        if (const auto* r = o.Get<SpriteRenderer>(); r && r->sprite)
            box = box ? Joined(*box, r->Bounds()) : r->Bounds();
        for (const auto& child : o.Children()) self(*child, self);
    };
    walk(target, walk);
    if (!box) {
        if (const auto* rect = target.Get<RectTransform>()) box = rect->WorldBounds();
    }
    return box.value_or(WorldRect{target.Position().x, target.Position().y, 0, 0});
}

}  // namespace

void Tutorial::OnStart() {
    Instance = Ref<Tutorial>(std::static_pointer_cast<Tutorial>(shared_from_this()));
    // The items exist by now (the room set-up ran first on this object), so the anchors hold them.
    ResolveRoomMarkers();
    if (Object* pointer = Pointer()) pointer->SetActive(true);
    if (GameData::TutorialShown == 0) {
        TutorialPhase = Phase::ShowingTool;
        StartSequence("TutorialProgress");
    }
    if (btnHints) btnHints->SetInteractable(false);
}

void Tutorial::DestroyTut() {
    if (Object* pointer = Pointer()) {
        Object* container = pointer->Parent();
        // The container is the pointer's own parent; a pointer placed straight on a canvas goes alone.
        if (!container || container->Get<Canvas>()) {
            Log::Warning("Tutorial: the hand pointer '" + pointer->Name() +
                         "' has no container of its own; only the pointer is removed");
            container = pointer;
        }
        Destroy(container);
    }
    StopAllSequences();
    SetEnabled(false);
}

// The room's map decides the markers it has: on the anchor it names, else on the marker's own spot.
// A marker the scene leaves unwired falls back to the room's spot of that name.
void Tutorial::ResolveRoomMarkers() {
    const std::string roomPath = "ImageBG/Room" + std::to_string(RoomScene::selectedRoom) + "/";
    const std::optional<RoomMap> map = RoomMap::Load(RoomScene::selectedRoom);
    for (const MarkerSlot& slot : kMarkers) {
        Ref<Object>& field = this->*slot.field;
        const std::string name = slot.name;
        Object* target = nullptr;
        if (slot.onRoomMap && map && map->Marker(name)) {
            const std::string anchor = map->MarkerProperty(name, "anchor");
            if (!anchor.empty()) {
                target = World::Current().Find(roomPath + anchor);
                if (!target)
                    Log::Warning("Tutorial: marker '" + name + "': no anchor " + roomPath + anchor +
                                 "; its own spot is used");
            }
            if (!target) target = World::Current().Find(roomPath + name);
        } else if (!field) {
            target = World::Current().Find(roomPath + name);
        }
        if (target) field = target->GetRef();
        if (!field) Log::Warning("Tutorial: no object for marker '" + name + "'; the pointer skips it");
    }
}

Object* Tutorial::Pointer() const { return animPointer ? &animPointer->object() : nullptr; }

void Tutorial::MovePointer(const Ref<Object>& to) {
    Object* pointer = Pointer();
    if (pointer && to) pointer->SetPosition(to->Position());
}

void Tutorial::MovePointerBetween(const Ref<Object>& from, const Ref<Object>& to, float t, Vec3 endShift) {
    Object* pointer = Pointer();
    if (pointer && from && to)
        pointer->SetPosition(Vec3::Lerp(from->Position(), to->Position() + endShift, Clamp01(t)));
}

void Tutorial::SetPointerScale(Vec3 scale) {
    if (Object* pointer = Pointer()) pointer->SetLocalScale(scale);
}

void Tutorial::Trigger(const std::string& name) {
    if (animPointer) animPointer->SetTrigger(name);
}

void Tutorial::ResetTrigger(const std::string& name) {
    if (animPointer) animPointer->ResetTrigger(name);
}

// The hand is drawn from its start until it fades; hidden or faded, it may move unseen.
bool Tutorial::HandInSight() const {
    if (!animPointer) return false;
    const std::string state = animPointer->CurrentStateName();
    return state != "Hidden" && state != "FadeOut";
}

bool Tutorial::ToolDragged() const { return ct1 && ct1->bDrag; }

TutorialGuide* Tutorial::Guide() const {
    Object* pointer = Pointer();
    return pointer && pointer->Parent() ? pointer->Parent()->Get<TutorialGuide>() : nullptr;
}

void Tutorial::ShowGuide(TutorialStep step) {
    TutorialGuide* guide = Guide();
    Object* pointer = Pointer();
    const auto* hand = pointer ? pointer->Get<RectTransform>() : nullptr;
    if (!guide || !hand) return;
    // The tap and the drag are about the item the step shows: the drag's spot takes in its place too.
    const Ref<Object>& target = step == TutorialStep::Clean  ? F1End
                                : step == TutorialStep::Tap  ? F2Start
                                : step == TutorialStep::Drag ? F3Start
                                                             : F4Start;
    if (!target) return;
    WorldRect box = BoundsOf(*target);
    if (step == TutorialStep::Drag && F3End) box = Joined(box, {F3End->Position().x, F3End->Position().y, 0, 0});
    guide->Show(TutorialLines::Of(RoomScene::selectedRoom, step), box, hand->WorldBounds());
}

// Started by name before the first frame and by every run that ends a step.
Sequence Tutorial::TutorialProgress() {
    const int phase = TutorialPhase;
    if (phase <= Phase::AwaitingTool) {
        co_await ShowAt(TutorialStep::Clean, 1.0f);
        co_await StepTool();
    } else if (phase <= Phase::AwaitingTap) {
        co_await ShowAt(TutorialStep::Tap, 2.0f);
        co_await StepTap();
    } else if (phase <= Phase::AwaitingDrag) {
        co_await ShowAt(TutorialStep::Drag, 2.0f);
        co_await StepDrag();
    } else if (phase <= Phase::AwaitingHint) {
        co_await ShowAt(TutorialStep::Hint, 2.0f);
        co_await StepHint();
    }
}

Sequence Tutorial::ShowAt(TutorialStep step, float seconds) {
    if (HandInSight()) {
        Trigger("tFadeOut");
        co_await WaitSeconds(kFadeOutTime);
        ResetTrigger("tFadeOut");
        seconds -= kFadeOutTime;
    }
    ShowStep(step);
    co_await WaitSeconds(seconds);
}

// Mirrored hands point left: the tool slot and the hint button are at the screen's edges.
void Tutorial::ShowStep(TutorialStep step) {
    const bool mirrored = step == TutorialStep::Clean || step == TutorialStep::Hint;
    MovePointer(step == TutorialStep::Clean  ? F1Start
                : step == TutorialStep::Tap  ? F2Start
                : step == TutorialStep::Drag ? F3Start
                                             : F4Start);
    if (mirrored) SetPointerScale({-1, 1, 1});
    // The line and the spot come with the hand, before the step's first demonstration.
    ShowGuide(step);
}

// Step A: the pointer carries the first tool from its slot onto the dirt, then sends it back.
Sequence Tutorial::StepTool() {
    Object* mask = F1Start ? FindDescendant(*F1Start, "Tool01Mask") : nullptr;
    Object* tool = mask ? mask->Child(0) : nullptr;
    ct1 = tool ? BehaviourRefOf<CleaningTool>(tool) : Ref<CleaningTool>();
    // Without the tool the pointer still shows the move; the player can still take the tool.
    if (!ct1) Log::Warning("Tutorial: no cleaning tool as child 0 of 'Tool01Mask' under F1Start");
    Trigger("tStart");
    co_await WaitSeconds(0.5f);

    Trigger("tDrag");
    ResetTrigger("tStart");
    SetPointerScale({1, 1, 1});
    if (ct1 && Pointer()) {
        Object& carried = ct1->object();
        carried.SetParent(Pointer(), true);
        PlaceOnParentOrigin(carried);
        carried.SetSiblingIndex(0);  // the hand is drawn over the tool it holds
    }
    // The hand stops where the tool's head, not the hand, is on the dirt: that is where a drop cleans.
    Vec3 headToHand{};
    if (ct1 && Pointer()) {
        headToHand = Pointer()->Position() - ct1->HeadPosition();
        headToHand.z = 0;
    }
    float lerpTime = 0;
    while (lerpTime < kMoveEnd) {
        lerpTime += Time::DeltaTime();
        MovePointerBetween(F1Start, F1End, lerpTime, headToHand);
        co_await EndOfFrame();
    }

    ResetTrigger("tDrag");
    Trigger("tRelease");
    co_await WaitSeconds(0.5f);
    if (ct1) ct1->StartMoveBack();
    TutorialPhase = Phase::AwaitingTool;
    co_await WaitForPlayer(Phase::AwaitingTool, Phase::ToolUsed, Phase::ShowingTool);
}

// Step B: the pointer taps the item to tap until the player has tapped it; no time-out.
Sequence Tutorial::StepTap() {
    Trigger("tStart");
    TutorialPhase = Phase::AwaitingTap;
    while (TutorialPhase == Phase::AwaitingTap) co_await EndOfFrame();
    ResetTrigger("tStart");
    Trigger("tFadeOut");
    co_await WaitSeconds(1.0f);
    ResetTrigger("tFadeOut");
    // The fresh run chooses at once, while the phase is still Tapped: step C too.
    StartSequence("TutorialProgress");
    TutorialPhase = Phase::ShowingDrag;
}

// Step C: the pointer drags the item to its place; the item slides back home after the release.
Sequence Tutorial::StepDrag() {
    Ref<Object> item = F3Start && F3Start->ChildCount() > 0 ? F3Start->Child(0)->GetRef() : Ref<Object>();
    Trigger("tStart");
    if (item) {
        if (auto* renderer = item->Get<SpriteRenderer>()) {
            renderer->sortingLayerName = "UI";
            renderer->sortingOrder = -1;
        }
    }
    co_await WaitSeconds(2.0f);

    Trigger("tDrag");
    ResetTrigger("tStart");
    float lerpTime = 0;
    while (lerpTime < kMoveEnd) {
        lerpTime += Time::DeltaTime();
        MovePointerBetween(F3Start, F3End, lerpTime);
        if (item && Pointer()) item->SetPosition(Pointer()->Position());
        co_await EndOfFrame();
    }

    ResetTrigger("tDrag");
    Trigger("tRelease");
    const Vec3 movedPos = item ? item->LocalPosition() : Vec3{};
    lerpTime = 0;
    co_await WaitSeconds(0.5f);
    while (lerpTime < kMoveEnd) {
        lerpTime += 2 * Time::DeltaTime();
        if (item) item->SetLocalPosition(Vec3::Lerp(movedPos, {0, 0, 0}, Clamp01(lerpTime)));
        co_await EndOfFrame();
    }
    ResetTrigger("tRelease");
    co_await WaitSeconds(0.5f);
    TutorialPhase = Phase::AwaitingDrag;
    co_await WaitForPlayer(Phase::AwaitingDrag, Phase::Placed, Phase::ShowingDrag);
}

// Step D: the pointer shows the hint button, now usable, until the player presses it.
Sequence Tutorial::StepHint() {
    Trigger("tStart");
    if (btnHints) btnHints->SetInteractable(true);
    TutorialPhase = Phase::AwaitingHint;
    while (TutorialPhase == Phase::AwaitingHint) co_await EndOfFrame();
    ResetTrigger("tStart");
    Trigger("tFadeOut");
    // The hint shows the whole room: nothing of it stays dimmed.
    if (TutorialGuide* guide = Guide()) guide->Hide();
    TutorialPhase = Phase::HintPressed;
    co_await WaitSeconds(1.0f);
    ResetTrigger("tFadeOut");
}

// The 5 seconds count from the last frame in which the first tool was held, also in step C.
Sequence Tutorial::WaitForPlayer(Phase waitingPhase, Phase successPhase, Phase retryPhase) {
    float showAgainTime = Time::DeltaTime();
    co_await EndOfFrame();
    while (true) {
        if (ToolDragged()) {
            showAgainTime = 0;
            co_await EndOfFrame();
        }
        if (TutorialPhase == successPhase) break;
        if (showAgainTime >= kShowAgainAfter) break;
        showAgainTime += Time::DeltaTime();
        co_await EndOfFrame();
    }
    if (TutorialPhase == waitingPhase) {
        TutorialPhase = retryPhase;
    } else if (TutorialPhase == successPhase) {
        co_await WaitSeconds(1.5f);
    }
    StartSequence("TutorialProgress");
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), Tutorial::bTutorial, Tutorial::Instance, Tutorial::TutorialPhase};
}  // namespace

void Tutorial::Describe(ClassInfo<Tutorial>& info) {
    info.Field("animPointer", &Tutorial::animPointer);
    info.Field("btnHints", &Tutorial::btnHints);
    info.Field("F1Start", &Tutorial::F1Start);
    info.Field("F1End", &Tutorial::F1End);
    info.Field("F2Start", &Tutorial::F2Start);
    info.Field("F3Start", &Tutorial::F3Start);
    info.Field("F3End", &Tutorial::F3End);
    info.Field("F4Start", &Tutorial::F4Start);
    info.Message("DestroyTut", &Tutorial::DestroyTut);
    info.Sequence("TutorialProgress", &Tutorial::TutorialProgress);
}
