#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/content/ItemActionType.h"
#include "game/content/ToolType.h"

// One item of a room and one task of its level, as its table row gives it. Read only once built.
struct ItemData {
    ItemActionType ACTION = ItemActionType::rotate;
    engine::Vec2 SCALE{45, 45};
    float END_SCALE_FACTOR = 1.0f;
    std::string END_POS_ANCHOR;
    std::string START_POS_ANCHORS;
    int START_ROT = 0;
    static constexpr float kEndRotKeepsStart = -999;
    float END_ROT = kEndRotKeepsStart;  // kEndRotKeepsStart: the same as START_ROT
    ToolType TOOL = ToolType::none;
    std::string ITEM_HOLDER;
    bool DESTROY_WITH_I_H = false;
    std::string ITEMS_LIST;
    std::string END_POS_ANCHOR2;
    std::string PREFAB2;

    // The rotation the item ends at, where the hint shows it.
    float EndRotation() const { return END_ROT == kEndRotKeepsStart ? static_cast<float>(START_ROT) : END_ROT; }
    bool operator==(const ItemData&) const = default;
};
