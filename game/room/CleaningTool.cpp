#include "game/room/CleaningTool.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {

// Where each kind of tool sits in its slot; the others keep their authored place.
std::optional<engine::Vec2> SlotPlace(ToolType type) {
    switch (type) {
        case ToolType::duster:
        case ToolType::sponge:
        case ToolType::brush: return engine::Vec2{0, 0};
        case ToolType::broom: return engine::Vec2{48, 69};
        default: return std::nullopt;
    }
}

}  // namespace

void CleaningTool::OnStart() {
    bCleaning = false;
    bDrag = false;
    activeToolNo = 0;
    if (auto* rect = object().Get<engine::RectTransform>()) {
        if (std::optional<engine::Vec2> place = SlotPlace(toolType)) rect->SetAnchoredPosition(*place);
    }
    StartPosition = object().Position();
    StartParent = object().Parent() ? object().Parent()->GetRef() : engine::Ref<engine::Object>();
    if (engine::Object* active = engine::World::Current().Find("ActiveTool")) ActiveToolParent = active->GetRef();
}

std::array<ToolType, 3> CleaningTool::ReturnRoomTools(int room) {
    if (room >= 1 && room <= 8) return {ToolType::duster, ToolType::brush, ToolType::sponge};
    return {ToolType::none, ToolType::none, ToolType::none};
}

void CleaningTool::ResetStatics() {
    activeToolNo = 0;
    bCleaning = false;
}

void CleaningTool::Describe(engine::ClassInfo<CleaningTool>& info) {
    info.Field("toolType", &CleaningTool::toolType);
    info.Field("ToolNo", &CleaningTool::ToolNo);
}
