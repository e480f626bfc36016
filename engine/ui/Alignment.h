#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Math.h"

namespace engine {

// Where a block (a text's lines, a grid's cells) sits inside a rectangle larger than itself.
// Values run row by row from the upper left, so value / 3 is the row and value % 3 the column.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<Alignment> {
    static const std::vector<std::string>& Get();
};

// The share of the free room left of the block (x) and above it (y): 0, 0.5 or 1.
Vec2 FreeRoomBefore(Alignment alignment);

}  // namespace engine
