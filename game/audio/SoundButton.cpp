/*
 * Keeps a button's icon in step with SoundManager's static sound switch, and flips that switch
 * through the manager when there is one.
 */
#include "game/audio/SoundButton.h"

#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"

void SoundButton::ShowState(const engine::Ref<engine::Image>& icon, const SpriteRef& on, const SpriteRef& off) {
    if (icon) icon->SetSprite(SoundManager::soundOn != 0 ? on : off);
}

void SoundButton::Toggle(const engine::Ref<engine::Image>& icon, const SpriteRef& on, const SpriteRef& off) {
    SoundManager* sound = SoundManager::Instance();
    // Read before SetSound, which rewrites soundOn: a 1 gives false here, and so the off sprite
    // below.
    const bool switchOn = SoundManager::soundOn == 0;
    if (sound) sound->SetSound(switchOn);
    if (icon) icon->SetSprite(switchOn ? on : off);
    Click();
}

void SoundButton::Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}
