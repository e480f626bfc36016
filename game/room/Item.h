#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/content/ItemActionType.h"

// One touchable thing of a room. The room set-up fills its fields from the item's table record.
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

    static void ResetStatics();
    static void Describe(engine::ClassInfo<Item>& info);
};
