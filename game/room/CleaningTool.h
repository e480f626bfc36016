#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/content/ToolType.h"

// A cleaning tool waiting in its slot of the tool bar.
class CleaningTool : public engine::Behaviour {
public:
    ToolType toolType = ToolType::none;
    engine::Vec3 StartPosition;
    bool bIskoriscen = false;
    bool bDrag = false;
    engine::Ref<engine::Object> StartParent;
    engine::Ref<engine::Object> ActiveToolParent;
    float x = 0, y = 0;
    engine::Vec3 diffPos;
    int ToolNo = 0;
    bool bMovingBack = false;

    inline static int activeToolNo = 0;
    inline static bool bCleaning = false;

    // Runs before the first frame: no tool is out, and this one rests in its slot.
    void OnStart() override;

    // The tools of a room's slots 1 to 3.
    static std::array<ToolType, 3> ReturnRoomTools(int room);

    static void ResetStatics();
    static void Describe(engine::ClassInfo<CleaningTool>& info);
};
