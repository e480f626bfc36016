#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/content/ItemActionType.h"

namespace engine {
class SpriteRenderer;
}

// One touchable thing of a room. The room set-up fills its fields from the item's table record;
// from then on the item takes its own taps and drags, decides whether the player did the right
// thing, and reports its one finished task to the room controller.
class Item : public engine::Behaviour {
public:
    bool bTaskCompleted = false;
    ItemActionType itemActionType = ItemActionType::rotate;
    float startRotation = 0;
    float endRotation = 0;
    float endScaleFactor = 1.0f;
    bool bDrag = false;
    engine::Vec3 StartPosition;
    engine::Ref<engine::Object> EndPosition;
    float SnapItemOffset = 1.13f;
    float x = 0, y = 0;
    engine::Vec3 diffPos;
    int sortingOrder = 0;
    std::string itemHolder;
    bool destroyWithItemHolder = false;
    std::string DepnedentItemsList;
    std::string ContainingItemsList;
    std::vector<engine::Ref<engine::Object>> alternativeEndPositions;
    std::string alternativePrefabsName;
    std::string selectedAltPrefabName;
    bool bMovingBack = false;
    bool bRotated = false;

    inline static bool bCleaning = false;
    inline static float TopBorder = 0;
    inline static float LeftBorder = 0;

    // Runs before the first frame: no finishing animation runs yet; the authored sorting order is kept.
    void OnStart() override;
    // Runs every frame: the touch area follows the screen; an item held when the time runs out flies
    // back.
    void OnUpdate() override;

    unsigned PointerKindsHandled() const override;
    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    // Starts the turn to endRotation; a turn never starts twice.
    void Rotate();
    // Fades the item out with what lies in it, once everything it waits for is among its children.
    void EraseSprite();
    // A cleaning tool hit this dirt: it cannot be hit again, and fades out.
    void FadeOut_CleaningTool();

    static void Describe(engine::ClassInfo<Item>& info);

private:
    // What a tap starts on an item once the guards let it through, or nothing.
    using TapJob = void (*)(Item& item);
    // One row per ItemActionType; the action table (game/content/ItemActions.h) says which take a tap.
    static TapJob TapJobOf(ItemActionType type);
    void ChangeSprite();
    void SetGlow();
    void ReleaseGlow();
    bool TutorialAllowsClick() const;
    bool TutorialAllowsDrag() const;
    void DropOnEndPosition();
    void DropInTrash();
    // Starts the item's one fade; false when a fade has already started.
    bool StartFade(float waitTime, float fadeTime);
    void PlaceReplacement(engine::Object& replacement);
    void PlaceSelf();
    void HolderStep(engine::Object& placed);
    void SetColliderEnabled(bool enabled);
    void GiveTouchArea();
    engine::SpriteRenderer* Renderer() const;

    // Glides onto EndPosition, reports the task and stays there as scenery (or gives way to its
    // replacement); ends half a second after the report, or with the item's destruction.
    engine::Sequence SnapToPosition();
    // Glides back to StartPosition after a refused drop; a second start while one runs ends at once.
    engine::Sequence MoveBack();
    // Holds the finishing flag for half a second after a sprite change, then removes the old item.
    engine::Sequence CiscenjeJeUToku();
    // Turns from startRotation to endRotation in about rotateTime seconds, then reports the task.
    engine::Sequence RotateSprite(float waitTime, float rotateTime);
    // Fades the item and its children out, reports the task and destroys them half a second later.
    engine::Sequence FadeOutSprite(float waitTime, float fadeTime);

    // A fade reports a task at its end; this keeps it to one per item, whoever asks for it.
    bool fadeStarted_ = false;
    void RefuseDrop();
    // A dirt a tool cleaned goes with a last puff.
    bool puffWhenGone_ = false;
};
