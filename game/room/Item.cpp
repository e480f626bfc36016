/*
 * Turns the player's taps and drags on a room object into a finished task. OnPointerClick picks a
 * job from a table by action type; a drag runs from OnBeginDrag to OnEndDrag and ends in the
 * trash, on an anchor or in MoveBack. A job calls LastTaskPause before ReportTask, which tells the
 * main camera's object. The static bCleaning is up while a job plays, and GameTimer holds back the
 * end of time until it is lowered, so a path that raises it must lower it too.
 */
#include "game/room/Item.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TouchTarget.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"
#include "game/navigation/MenuManager.h"
#include "game/room/CleaningTool.h"
#include "game/room/Glow.h"
#include "game/room/RoomFx.h"
#include "game/room/RoomKit.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/GameStatics.h"

using namespace engine;
using RoomKit::TutorialMode;

namespace {

constexpr float kTrashRadius = 0.5f;
// Glow copies the item's layer and takes one order less, so during a drag the halo is drawn at 9.
constexpr int kDragSortingOrder = 10;

void PlayToolClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ToolClick();
}

void PlayError() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_Error();
}

// The task about to be reported is the room's last: the timer stops and no new touch is taken.
void LastTaskPause() {
    // The count does not hold this task yet: with 9 of 10 done, 9 + 1 == 10 raises the pause. This
    // is why the call comes before ReportTask.
    if (GameData::CompletedTasks + 1 == GameData::TotalTasks) RoomScene::bPause = true;
}

void ReportTask(Vec3 itemPosition) {
    if (Camera* camera = Camera::Main()) camera->object().SendMessage("TaskCompleted", itemPosition);
}

std::string TemplatePath(const std::string& name) {
    // In room 3 the name "Lamp" gives "Items/Room3/Lamp".
    return "Items/Room" + std::to_string(RoomScene::selectedRoom) + "/" + name;
}

// A rotation about the view axis as the (w, z) half of a unit quaternion.
Vec2 HalfTurn(float degrees) {
    // A quaternion holds half the angle: 90 degrees gives (cos 45, sin 45), about (0.707, 0.707).
    const float half = degrees * kDegToRad * 0.5f;
    return {std::cos(half), std::sin(half)};
}

// The normalised linear interpolation of two rotations about the view axis: the shorter way
// round, fast in the middle, exactly on the end rotation at t = 1.
float NlerpDegrees(float from, float to, float t) {
    // Returned as given, since atan2 would hand back an end rotation of 270 as -90.
    if (t >= 1.0f) return to;
    const Vec2 a = HalfTurn(from);
    Vec2 b = HalfTurn(to);
    // b and -b are the same rotation, and a negative dot product means the way to b is the long
    // one. From 0 to 270, (1, 0) and (-0.707, 0.707) give -0.707; the flip makes b stand for -90,
    // a quarter turn instead of three.
    if (a.x * b.x + a.y * b.y < 0) b = -b;
    const Vec2 q = a + (b - a) * t;
    // atan2 needs only the direction of q, so its length is never normalised. Halfway from 0 to
    // 90, q is about (0.854, 0.354), which is 22.5 degrees, doubled to 45.
    return std::atan2(q.y, q.x) * kRadToDeg * 2.0f;
}

Object* FindObject(const std::string& name) { return name.empty() ? nullptr : World::Current().Find(name); }

// A tutorial marker as the running tutorial holds it (it may stand on an anchor whose child is the
// item of its step); without a tutorial behaviour, the marker object of that name.
const Object* TutorialMarker(Ref<Object> Tutorial::*marker, const char* name) {
    if (const Tutorial* tutorial = Tutorial::Instance.Get()) {
        if (const Object* held = (tutorial->*marker).Get()) return held;
    }
    return World::Current().Find(name);
}

}  // namespace

void Item::OnStart() {
    bCleaning = false;
    // Kept because a drag overwrites the renderer's order; MoveBack and PlaceSelf put this one
    // back.
    if (SpriteRenderer* r = Renderer()) sortingOrder = r->sortingOrder;
    GiveTouchArea();
}

// A small picture gets a touch area a finger can hit on a phone; the picture keeps its size. The
// area is measured in world units, which a design pixel of the current screen fixes.
void Item::GiveTouchArea() {
    auto* box = object().Get<BoxCollider2D>();
    const Canvas* canvas = Canvas::RootCanvasOf(object());
    if (!box || !canvas || !ItemActions::Of(itemActionType).TouchedByFinger()) return;
    box->touchMinimum = TouchTarget::MinimumDesignPixels() * canvas->WorldUnitsPerDesignPixel();
}

void Item::OnUpdate() {
    // A window made narrower than 16:9 shrinks the design pixel: the touch area follows.
    GiveTouchArea();
    // OnDrag and OnEndDrag return at once when the time is out, so the held item is sent home from
    // here. Lowering bDrag keeps the next frame from starting the flight again.
    if (GameData::bOutOfTime && bDrag) {
        StartSequence("MoveBack", MoveBack());
        bDrag = false;
    }
}

unsigned Item::PointerKindsHandled() const { return PointerClick | PointerBeginDrag | PointerDrag | PointerEndDrag; }

SpriteRenderer* Item::Renderer() const { return object().Get<SpriteRenderer>(); }

void Item::SetColliderEnabled(bool enabled) {
    if (Collider2D* collider = object().Get<Collider2D>()) collider->SetEnabled(enabled);
}

// Tutorial mode lets only the tutorial's tap item through, and only while the tutorial asks for it.
bool Item::TutorialAllowsClick() const {
    if (Tutorial::TutorialPhase != Tutorial::AwaitingTap || itemActionType != ItemActionType::changeSprite)
        return false;
    const Object* marker = TutorialMarker(&Tutorial::F2Start, "F2Start");
    // The match is by name against the marker's first child, so the tutorial's item must lie under
    // the marker and keep its name. A marker without children lets nothing through.
    return marker && marker->ChildCount() > 0 && marker->Child(0)->Name() == object().Name();
}

bool Item::TutorialAllowsDrag() const {
    if (Tutorial::TutorialPhase != Tutorial::AwaitingDrag) return false;
    const Object* marker = TutorialMarker(&Tutorial::F3Start, "F3Start");
    // Stricter than the tap: the marker must hold exactly one child, so the drag is refused once
    // anything else lies under it.
    return marker && marker->ChildCount() == 1 && marker->Child(0)->Name() == object().Name();
}

void Item::OnPointerClick(const PointerEvent&) {
    // A pause, an open menu or a tool out of its slot blocks every item; bTaskCompleted blocks
    // only this one.
    if (bTaskCompleted || RoomScene::bPause || CleaningTool::activeToolNo > 0 || !MenuManager::activeMenu.empty())
        return;
    // The tutorial's tap goes straight to ChangeSprite and never reaches the job table, because
    // TutorialAllowsClick accepts no other action type.
    if (TutorialMode()) {
        if (!TutorialAllowsClick()) return;
        Tutorial::TutorialPhase = Tutorial::Tapped;
        ChangeSprite();
        PlayToolClick();
        return;
    }
    if (GameData::bOutOfTime) return;
    if (const TapJob job = TapJobOf(itemActionType)) job(*this);
}

// The job is looked up by the type's number, so the rows must stand in the order of the enum. The
// two static_asserts stop the build when a row is missing, out of order, or disagrees with the
// action table about which types are tapped. Null means a tap does nothing.
Item::TapJob Item::TapJobOf(ItemActionType type) {
    struct Row {
        ItemActionType type;
        TapJob job;
    };
    static constexpr std::array<Row, kItemActionTypeCount> kTaps = {{
        {ItemActionType::rotate,
         [](Item& item) {
             item.Rotate();
             PlayToolClick();
         }},
        {ItemActionType::move, nullptr},
        {ItemActionType::moveAndChangeSprite, nullptr},
        {ItemActionType::dispose, nullptr},
        {ItemActionType::clean, nullptr},
        {ItemActionType::changeSprite, [](Item& item) { item.ChangeSprite(); }},
        {ItemActionType::eraseSprite, [](Item& item) { item.EraseSprite(); }},
        {ItemActionType::hide, nullptr},
        {ItemActionType::none, nullptr},
    }};
    static_assert(ItemActions::OneRowPerType(kTaps), "one row per ItemActionType, in its order");
    static_assert(
        [] {
            for (const Row& row : kTaps) {
                if ((row.job != nullptr) != (ItemActions::Of(row.type).gesture == ItemGesture::Tap)) return false;
            }
            return true;
        }(),
        "an action has a tap job exactly when the action table says a tap does its job");
    return kTaps[static_cast<size_t>(type)].job;
}

void Item::OnBeginDrag(const PointerEvent&) {
    if (bTaskCompleted || bMovingBack || GameData::bOutOfTime || RoomScene::bPause || CleaningTool::activeToolNo > 0 ||
        !MenuManager::activeMenu.empty())
        return;
    if (TutorialMode() && !TutorialAllowsDrag()) return;
    PlayToolClick();
    if (!ItemActions::Of(itemActionType).Draggable()) return;
    bCleaning = false;
    bDrag = true;
    // Keeps the grip: an item at (2, 1) taken at (1.8, 0.7) gives (0.2, 0.3), which OnDrag adds to
    // each new pointer position, so the item does not jump to the finger. With z at 0 the item
    // takes its depth from ScreenToRoom.
    diffPos = object().Position() - RoomKit::PointerInRoom();
    diffPos.z = 0;
    if (SpriteRenderer* r = Renderer()) {
        r->sortingOrder = kDragSortingOrder;
        r->sortingLayerName = "MOVE";
    }
    SetGlow();
}

void Item::OnDrag(const PointerEvent& event) {
    if (bTaskCompleted || GameData::bOutOfTime || !bDrag) return;
    x = event.position.x;
    y = event.position.y;
    if (!Camera::Main()) return;
    Vec3 p = RoomKit::ScreenToRoom({x, y}) + diffPos;
    // Only the left and the top are limited. With LeftBorder at -6 an item pulled to -7.5 stays at
    // -6, while y still follows the finger.
    if (p.x <= LeftBorder) p.x = LeftBorder;
    if (p.y >= TopBorder) p.y = TopBorder;
    object().SetPosition(p);
}

void Item::OnEndDrag(const PointerEvent&) {
    // When the time runs out in mid-drag, bDrag is left up on purpose of the check in OnUpdate,
    // which then starts the flight home.
    if (bTaskCompleted || GameData::bOutOfTime || !bDrag) return;
    bDrag = false;
    switch (ItemActions::Of(itemActionType).gesture) {
        case ItemGesture::DragToTrash:
            DropInTrash();
            break;
        case ItemGesture::DragToEnd:
            DropOnEndPosition();
            break;
        case ItemGesture::Tap:
        case ItemGesture::ToolStroke:
        case ItemGesture::Never:
            break;
    }
}

// A drop the room does not take: the error, and the item goes back with a shake of its head.
void Item::RefuseDrop() {
    PlayError();
    if (RoomFx* fx = RoomFx::Current()) fx->Shake(object());
    // bTaskCompleted is still false here, so the item can be dragged again once it is home.
    StartSequence("MoveBack", MoveBack());
}

void Item::DropInTrash() {
    // The item's own position is tested, not the finger's, so an item gripped at its edge must
    // itself come within the radius of the trash.
    const Vec2 at = object().Position().XY();
    if (Physics2D::OverlapCircleAll(at, kTrashRadius, ProjectSettings::LayerMask({"Trash"})).empty()) {
        RefuseDrop();
        return;
    }
    // The item is done from here on: a second drag during its fade would report a second task.
    bTaskCompleted = true;
    SetColliderEnabled(false);
    StartFade(0, 0.2f);
}

void Item::DropOnEndPosition() {
    const Vec3 at = object().Position();
    Object* end = EndPosition.Get();
    // The item's own anchor is tried before the alternatives. It must exist, have no child and lie
    // nearer than SnapItemOffset; a distance equal to the offset is too far.
    if (end && end->ChildCount() == 0 && Vec3::Distance(at, end->Position()) < SnapItemOffset) {
        // A named holder must be found in the room first. Without it the drop is refused outright
        // and the alternatives are not tried; an empty name asks for no holder.
        if (!itemHolder.empty() && !FindObject(itemHolder)) {
            RefuseDrop();
            return;
        }
        StartSequence("SnapToPosition", SnapToPosition());
        if (Tutorial::TutorialPhase == Tutorial::AwaitingDrag) Tutorial::TutorialPhase = Tutorial::Placed;
        return;
    }
    // A taken anchor has a child, so interchangeable items fill their anchors in any order.
    const std::vector<std::string> prefabs = ItemNames::SplitList(alternativePrefabsName);
    // The first free anchor in range wins, even if a later one is nearer. Anchors and template
    // names pair up by index: with three anchors and two names, the third gets an empty name and
    // SnapToPosition falls back to the variant B name.
    for (size_t i = 0; i < alternativeEndPositions.size(); ++i) {
        Object* alternative = alternativeEndPositions[i].Get();
        if (!alternative || alternative->ChildCount() != 0 ||
            Vec3::Distance(at, alternative->Position()) >= SnapItemOffset)
            continue;
        // The chosen anchor replaces EndPosition, because SnapToPosition and the placing methods
        // read their target from there.
        EndPosition = alternative->GetRef();
        selectedAltPrefabName = i < prefabs.size() ? prefabs[i] : "";
        StartSequence("SnapToPosition", SnapToPosition());
        return;
    }
    RefuseDrop();
}

Sequence Item::SnapToPosition() {
    bCleaning = true;
    bTaskCompleted = true;
    RoomScene::bTaskAnim = true;
    LastTaskPause();
    co_await EndOfFrame();
    if (Object* end = EndPosition.Get()) co_await RoomKit::Glide(object(), end->Position());
    RoomFx* fx = RoomFx::Current();
    if (fx) fx->Landed(object().Position());
    // Reported before the two endings part, so the task counts once whether the item is replaced
    // or stays.
    ReportTask(object().Position());
    if (ItemActions::Of(itemActionType).ReplacedByVariantB()) {
        const std::string name =
            selectedAltPrefabName.empty() ? ItemNames::VariantB(object().Name()) : selectedAltPrefabName;
        if (Object* replacement = Instantiate(TemplatePath(name))) {
            PlaceReplacement(*replacement);
            if (fx) fx->Squash(*replacement);
            if (SpriteRenderer* r = Renderer()) r->SetEnabled(false);
            // This branch returns early, so it lowers the shared flag and frees the glow itself; a
            // flag left up would hold back the end of time.
            bCleaning = false;
            ReleaseGlow();
            Destroy(&object());
            co_return;
        }
        Log::Warning("item '" + object().Name() + "': no template " + TemplatePath(name) + "; it stays as it is");
    }
    // Also reached when the template is missing: the item itself then takes the place.
    PlaceSelf();
    if (fx) fx->Squash(object());
    ReleaseGlow();
    co_await WaitSeconds(0.5f);
    bCleaning = false;
}

void Item::PlaceReplacement(Object& replacement) {
    Object* end = EndPosition.Get();
    if (end) {
        end->SetLocalScale({1, 1, 1});
        // Becoming the anchor's child is what marks the anchor as taken for later drops. The local
        // position is set after this, since it is measured from the new parent.
        replacement.SetParent(end, true);
        replacement.SetLocalPosition({0, 0, 0});
    } else {
        replacement.SetParent(object().Parent(), true);
        replacement.SetLocalPosition(object().LocalPosition());
    }
    // The item's scale is carried over, not the template's: an item at 0.8 with a factor of 1.5
    // leaves a replacement at 1.2.
    replacement.SetLocalScale(object().LocalScale() * endScaleFactor);
    replacement.Rotate(endRotation);
    // The replacement may carry a collider and an Item of its own; both are switched off so it
    // cannot be played as a new task.
    if (Collider2D* collider = replacement.Get<Collider2D>()) collider->SetEnabled(false);
    if (Item* item = replacement.Get<Item>()) item->SetEnabled(false);
    HolderStep(replacement);
}

void Item::PlaceSelf() {
    if (Object* end = EndPosition.Get()) {
        end->SetLocalScale({1, 1, 1});
        object().SetParent(end, true);
        object().SetLocalPosition({0, 0, 0});
    }
    if (SpriteRenderer* r = Renderer()) {
        r->sortingOrder = sortingOrder;
        r->sortingLayerName = "Default";
    }
    object().SetRotation(endRotation);
    object().SetLocalScale(object().LocalScale() * endScaleFactor);
    SetColliderEnabled(false);
    SetEnabled(false);
    HolderStep(object());
}

void Item::HolderStep(Object& placed) {
    Object* holder = FindObject(itemHolder);
    if (!holder) return;
    // An item that goes with its holder becomes its child, so it fades and is destroyed with it.
    if (destroyWithItemHolder) placed.SetParent(holder, true);
    // Notes this item's variant B name in the holder's list, which the holder's ChangeSprite
    // checks before it lets itself be tapped away. The name comes from this item even when an
    // alternative template was placed.
    if (Item* holding = holder->Get<Item>()) holding->ContainingItemsList += ItemNames::VariantB(object().Name()) + ";";
}

Sequence Item::MoveBack() {
    // A second start ends here, so two flights never pull at the item together. The same flag
    // keeps OnBeginDrag from taking it in flight.
    if (bMovingBack) co_return;
    bMovingBack = true;
    co_await EndOfFrame();
    ReleaseGlow();
    co_await RoomKit::Glide(object(), StartPosition);
    if (SpriteRenderer* r = Renderer()) {
        // Restored only after the glide, so the item flies home on the drag layer and drops behind
        // other pictures once it is back.
        r->sortingOrder = sortingOrder;
        r->sortingLayerName = "Default";
    }
    bMovingBack = false;
}

void Item::SetGlow() {
    Object* glow = World::Current().Find("GLOW");
    if (Glow* g = glow ? glow->Get<Glow>() : nullptr) g->ActiveItem = object().GetRef();
}

void Item::ReleaseGlow() {
    Object* glow = World::Current().Find("GLOW");
    if (Glow* g = glow ? glow->Get<Glow>() : nullptr) g->ActiveItem = Ref<Object>();
}

void Item::Rotate() {
    // Rotate can also arrive as a message, past the checks of OnPointerClick, so it guards itself
    // against a second turn.
    if (bRotated) return;
    bRotated = true;
    StartSequence("RotateSprite", RotateSprite(0.05f, 0.2f));
}

Sequence Item::RotateSprite(float waitTime, float rotateTime) {
    bTaskCompleted = true;
    RoomScene::bTaskAnim = true;
    bCleaning = true;
    SetGlow();
    LastTaskPause();
    co_await WaitSeconds(waitTime);
    int frames = 0;
    float elapsed = 0;
    // Normally ends when elapsed has passed 1: the last pass is clamped to 1 and lands exactly on
    // endRotation. The frame limit ends the loop after 1000 passes even if time stands still.
    while (frames <= 999 && elapsed <= 1.0f) {
        ++frames;
        // Counts in shares of rotateTime: at 60 frames a second and 0.2 s, each frame adds about
        // 0.083, so the turn takes some twelve or thirteen frames.
        elapsed += Time::DeltaTime() / rotateTime;
        co_await EndOfFrame();
        object().SetRotation(NlerpDegrees(startRotation, endRotation, Clamp01(elapsed)));
    }
    ReportTask(object().Position());
    SetColliderEnabled(false);
    SetEnabled(false);
    ReleaseGlow();
    co_await WaitSeconds(0.5f);
    bCleaning = false;
}

void Item::ChangeSprite() {
    // Every listed name must have been noted by HolderStep. A missing one ends the tap before
    // anything has changed, so it can be tried again; an empty list asks for nothing.
    for (const std::string& name : ItemNames::SplitList(DepnedentItemsList)) {
        // A plain substring test: "Sock1;" is also found at the tail of "BigSock1;".
        if (ContainingItemsList.find(name + ";") == std::string::npos) {
            PlayError();
            return;
        }
    }
    LastTaskPause();
    const std::string path = TemplatePath(ItemNames::VariantB(object().Name()));
    Object* replacement = Instantiate(path);
    Object* end = EndPosition.Get();
    // With an anchor the replacement appears there; without one it takes the item's own parent and
    // place.
    if (replacement && end) {
        end->SetLocalScale({1, 1, 1});
        replacement->SetParent(end, true);
        replacement->SetLocalPosition({0, 0, 0});
    } else if (replacement) {
        replacement->SetParent(object().Parent(), true);
        replacement->SetLocalPosition(object().LocalPosition());
    } else {
        Log::Warning("item '" + object().Name() + "': no template " + path + "; it is changed into nothing");
    }
    object().SetLocalScale(object().LocalScale() * endScaleFactor);
    if (replacement) {
        replacement->SetLocalScale(object().LocalScale() * endScaleFactor);
        replacement->Rotate(endRotation);
        if (Collider2D* collider = replacement->Get<Collider2D>()) collider->SetEnabled(false);
        if (Item* item = replacement->Get<Item>()) item->SetEnabled(false);
    }
    bTaskCompleted = true;
    RoomScene::bTaskAnim = true;
    ReportTask(object().Position());
    PlayToolClick();
    StartSequence("CiscenjeJeUToku", CiscenjeJeUToku());
    // Hiding the picture marks the item for removal: CiscenjeJeUToku looks at it after its wait
    // and destroys the item only if no enabled renderer is left.
    if (SpriteRenderer* r = Renderer()) r->SetEnabled(false);
}

Sequence Item::CiscenjeJeUToku() {
    bCleaning = true;
    co_await WaitSeconds(0.5f);
    bCleaning = false;
    const SpriteRenderer* r = Renderer();
    if (!r || !r->Enabled()) Destroy(&object());
}

void Item::EraseSprite() {
    for (const std::string& name : ItemNames::SplitList(DepnedentItemsList)) {
        // Unlike ChangeSprite, this looks at the item's real children, so a needed object must lie
        // directly under it at the time of the tap.
        const auto& children = object().Children();
        const bool inside =
            std::any_of(children.begin(), children.end(), [&](const auto& c) { return c->Name() == name; });
        if (!inside) {
            PlayError();
            return;
        }
    }
    PlayToolClick();
    bTaskCompleted = true;
    RoomScene::bTaskAnim = true;
    SetGlow();
    SetColliderEnabled(false);
    StartFade(0, 1.0f);
}

void Item::FadeOut_CleaningTool() {
    // CleaningTool sends this to each dirt its drop hits. Its approach waits 5 x 0.02 + 0.1 = 0.2
    // s before the scrub, so the fade, after 0.3 s, begins once the scrubbing is under way.
    SetColliderEnabled(false);
    puffWhenGone_ = true;
    StartFade(0.3f, 1.0f);
}

bool Item::StartFade(float waitTime, float fadeTime) {
    // Trash, tap and cleaning tool all come through here, and only the first gets a fade. A second
    // FadeOutSprite would report the task twice.
    if (fadeStarted_) return false;
    fadeStarted_ = true;
    StartSequence("FadeOutSprite", FadeOutSprite(waitTime, fadeTime));
    return true;
}

Sequence Item::FadeOutSprite(float waitTime, float fadeTime) {
    bCleaning = true;
    LastTaskPause();
    co_await WaitSeconds(waitTime);
    // The children lying in the item at this moment fade with it, at its alpha rather than their own.
    std::vector<Ref<SpriteRenderer>> children;
    // Held as Refs because a child may be destroyed during the fade; the loop below then skips it.
    for (const auto& child : object().Children()) children.push_back(BehaviourRefOf<SpriteRenderer>(child.get()));
    // Alpha lost per 0.05 s: a fade of 0.2 s takes 0.25 each time, so 1 is gone in four steps, and
    // a fade of 1 s takes 0.05.
    const float step = 0.05f / fadeTime;
    while (Renderer() && Renderer()->color.a > 0) {
        co_await WaitSeconds(0.05f);
        // Fetched again after the wait, since the renderer may have gone meanwhile. An item
        // without one skips the fade but still reports its task.
        SpriteRenderer* own = Renderer();
        if (!own) break;
        // The colour is set to white with the new alpha, so a tint on the item or its children is
        // lost at the first step.
        const Color faded(1, 1, 1, own->color.a - step);
        own->color = faded;
        for (const Ref<SpriteRenderer>& r : children) {
            if (r) r->color = faded;
        }
    }
    if (puffWhenGone_) {
        if (RoomFx* fx = RoomFx::Current()) fx->Puff(object().Position());
    }
    ReportTask(object().Position());
    ReleaseGlow();
    co_await WaitSeconds(0.5f);
    // Lowered before Destroy, as the flag is shared and outlives this item.
    bCleaning = false;
    Destroy(&object());
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), Item::bCleaning, Item::TopBorder, Item::LeftBorder};
}  // namespace

void Item::Describe(ClassInfo<Item>& info) {
    info.Field("itemActionType", &Item::itemActionType);
    info.Field("startRotation", &Item::startRotation);
    info.Field("endRotation", &Item::endRotation);
    info.Field("endScaleFactor", &Item::endScaleFactor);
    info.Field("EndPosition", &Item::EndPosition);
    info.Field("SnapItemOffset", &Item::SnapItemOffset);
    info.Field("itemHolder", &Item::itemHolder);
    info.Field("destroyWithItemHolder", &Item::destroyWithItemHolder);
    info.Field("DepnedentItemsList", &Item::DepnedentItemsList);
    info.Field("alternativeEndPositions", &Item::alternativeEndPositions);
    info.Field("alternativePrefabsName", &Item::alternativePrefabsName);
    info.Message("Rotate", &Item::Rotate);
    info.Message("EraseSprite", &Item::EraseSprite);
    // CleaningTool sends this message by the same string, so the two must be changed together.
    info.Message("FadeOut_CleaningTool", &Item::FadeOut_CleaningTool);
    info.Sequence("SnapToPosition", &Item::SnapToPosition);
    info.Sequence("MoveBack", &Item::MoveBack);
    info.Sequence("CiscenjeJeUToku", &Item::CiscenjeJeUToku);
}
