#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"

// The popup manager of a screen, on its "Canvas". Which popup is open is one static for all screens.
class MenuManager : public engine::Behaviour {
public:
    inline static std::string activeMenu;  // "" when no popup is open

    static void ResetStatics();
    static void Describe(engine::ClassInfo<MenuManager>& info);
};
