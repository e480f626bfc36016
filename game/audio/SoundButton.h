#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

// The sound button that Home, Map and Room share: its icon shows the sound switch, and a press
// switches all audio the other way through the sound manager.
class SoundButton {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // The icon for the current switch: on unless SoundManager::soundOn is 0.
    static void ShowState(const engine::Ref<engine::Image>& icon, const SpriteRef& on, const SpriteRef& off);
    // Switches sound the other way, shows it, then clicks: heard only when sound was just switched on.
    static void Toggle(const engine::Ref<engine::Image>& icon, const SpriteRef& on, const SpriteRef& off);
    // The button click through the sound manager, when there is one.
    static void Click();
};
