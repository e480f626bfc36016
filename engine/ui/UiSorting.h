#pragma once

namespace engine {

// The sorting layer of a user-interface graphic that no canvas places: "Default".
class UiSorting {
public:
    static int DefaultLayer();
};

}  // namespace engine
