/*
 * Looks up the way of playing named by choice, flips its stored value on Toggle, and draws the
 * mark from what PlayMode then reports.
 */
#include "game/navigation/PlayModeSwitch.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/state/PlayMode.h"

void PlayModeSwitch::OnEnable() { ShowMark(); }

void PlayModeSwitch::Toggle() {
    const std::optional<PlayChoice> named = PlayMode::Named(choice);
    // An unknown name changes nothing and is logged here; ShowMark passes over it silently.
    if (!named) {
        engine::Log::Warning("settings: no way of playing is called '" + choice + "'");
        return;
    }
    PlayMode::Store(*named, !PlayMode::On(*named));
    ShowMark();
}

void PlayModeSwitch::ShowMark() const {
    const std::optional<PlayChoice> named = PlayMode::Named(choice);
    if (!named || !offMark) return;
    // Only the image is switched; the offMark object itself stays as it is.
    if (engine::Image* image = offMark->Get<engine::Image>()) image->SetEnabled(PlayMode::On(*named));
}

void PlayModeSwitch::Describe(engine::ClassInfo<PlayModeSwitch>& info) {
    info.Field("choice", &PlayModeSwitch::choice);
    info.Field("offMark", &PlayModeSwitch::offMark);
    info.Message("Toggle", &PlayModeSwitch::Toggle);
}
