#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/content/ToolType.h"

namespace engine {
class RectTransform;
}

// A cleaning tool of the tool bar: dragged out of its slot and dropped on the dirt of its slot, it
// moves onto it, plays its cleaning animation and flies back. One tool is out at a time, and items
// take no touch meanwhile (activeToolNo).
class CleaningTool : public engine::Behaviour {
public:
    ToolType toolType = ToolType::none;
    engine::Vec3 StartPosition;
    bool bIskoriscen = false;
    bool bDrag = false;
    engine::Ref<engine::Object> StartParent;
    engine::Ref<engine::Object> ActiveToolParent;
    engine::Ref<engine::RectTransform> recTransform;
    float x = 0, y = 0;
    engine::Vec3 diffPos;
    int ToolNo = 0;
    bool bMovingBack = false;
    // The part of the tool's picture that cleans (the duster's feathers, the brush's bristles), as
    // fractions of the picture with (0, 0) at its lower left; set in the template from the art.
    engine::Vec2 headPoint{0.5f, 0.5f};

    inline static int activeToolNo = 0;
    inline static bool bCleaning = false;
    // The slot of the tool that raised bCleaning (0 = none).
    inline static int cleaningToolNo = 0;

    // Runs before the first frame: no tool is out, and this one rests in its slot.
    void OnStart() override;
    // Runs every frame: a tool held when the time runs out flies back.
    void OnUpdate() override;

    unsigned PointerKindsHandled() const override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    // Where the tool's head is drawn, in world units: a drop cleans the dirt under it, and the tool
    // settles with it on the dirt. The tool's own position without a picture.
    engine::Vec3 HeadPosition() const;

    // Sends the tool back to its slot (the tutorial returns the tool its pointer carried).
    void StartMoveBack();

    // The tools of a room's slots 1 to 3.
    static std::array<ToolType, 3> ReturnRoomTools(int room);

    static void Describe(engine::ClassInfo<CleaningTool>& info);

private:
    void FollowPointer(const engine::PointerEvent& event);
    // The dirt the tool was dropped on: where its particles come from while it scrubs.
    engine::Vec3 scrubSpot_;
    // From wherever the tool is back into its slot, above the tool bar.
    engine::Sequence FlyHome();
    void ShowUsedUp();
    void SetCleaning(bool cleaning);

    // Moves onto the dirt, waits out the cleaning animation and flies back to the slot; ends half a
    // second after the tool is home.
    engine::Sequence CleanAndMoveBack(engine::Vec3 approachPoint);
    // Flies back to the slot after a drop on nothing; a second start while one runs ends at once.
    engine::Sequence MoveBack();
};
