/*
 * Numbers the jobs an item can ask for and gives each its text name through the engine's
 * EnumNames.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/ClassRegistryFwd.h"

// What the player must do with an item; stored as a 32-bit integer.
enum class ItemActionType : std::int32_t {
    // Each value is also the row index into ItemActions::kTable, which a static_assert there holds
    // to this order.
    rotate = 0,
    move = 1,
    moveAndChangeSprite = 2,
    dispose = 3,
    clean = 4,
    changeSprite = 5,
    eraseSprite = 6,
    hide = 7,
    none = 8,
};
inline constexpr std::size_t kItemActionTypeCount = 9;

template <>
struct engine::EnumNames<ItemActionType> {
    static const std::array<std::string_view, kItemActionTypeCount>& Get() {
        // Indexed by enum value: clean is 4, so names[4] must be "clean".
        static const std::array<std::string_view, kItemActionTypeCount> names = {
            "rotate", "move", "moveAndChangeSprite", "dispose", "clean", "changeSprite", "eraseSprite", "hide", "none"};
        return names;
    }
};
