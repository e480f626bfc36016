/*
 * Steps through the languages and keeps the button's caption in line with the current one. Cycle
 * stores the choice first, because ShowName reads the current language back.
 */
#include "game/navigation/LanguageSwitch.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/navigation/HomeScene.h"
#include "game/state/Language.h"

void LanguageSwitch::OnEnable() { ShowName(); }

void LanguageSwitch::Cycle() {
    Language::Store(Language::Next());
    ShowName();
    // The texts that name an id follow by themselves; the coin count writes its thousands anew.
    if (auto* home = engine::World::Current().FindBehaviour<HomeScene>()) home->ShowCoins();
}

// Leaves the caption as it is when no row matches the current language or the caption is not set.
void LanguageSwitch::ShowName() const {
    const LanguageRow* row = Language::Find(Language::Current());
    if (!caption || !row) return;
    if (auto* text = caption->Get<engine::Text>()) text->SetText(row->ownName);
}

void LanguageSwitch::Describe(engine::ClassInfo<LanguageSwitch>& info) {
    info.Field("caption", &LanguageSwitch::caption);
    info.Message("Cycle", &LanguageSwitch::Cycle);
}
