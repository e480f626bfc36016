#include "game/navigation/MenuManager.h"

void MenuManager::ResetStatics() { activeMenu.clear(); }

void MenuManager::Describe(engine::ClassInfo<MenuManager>&) {}
