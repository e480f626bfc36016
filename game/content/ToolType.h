#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/ClassRegistryFwd.h"

// The cleaning tools; the rooms use only duster, brush and sponge. Stored as a 32-bit integer.
enum class ToolType : std::int32_t {
    mop = 0,
    cloth = 1,
    glass = 2,
    duster = 3,
    sponge = 4,
    broom = 5,
    brush = 6,
    none = 7,
};

template <>
struct engine::EnumNames<ToolType> {
    static const std::array<std::string_view, 8>& Get() {
        static const std::array<std::string_view, 8> names = {"mop",    "cloth", "glass", "duster",
                                                              "sponge", "broom", "brush", "none"};
        return names;
    }
};
