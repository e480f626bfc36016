#include "engine/ui/Alignment.h"

namespace engine {

const std::vector<std::string>& EnumNames<Alignment>::Get() {
    static const std::vector<std::string> names{"upperLeft",  "upperCenter",  "upperRight",
                                                "middleLeft", "middleCenter", "middleRight",
                                                "lowerLeft",  "lowerCenter",  "lowerRight"};
    return names;
}

Vec2 FreeRoomBefore(Alignment alignment) {
    const int value = static_cast<int>(alignment);
    return {static_cast<float>(value % 3) * 0.5f, static_cast<float>(value / 3) * 0.5f};
}

}  // namespace engine
