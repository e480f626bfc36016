#include "game/audio/SoundSettings.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/state/PrefKeys.h"

using engine::PreferenceStore;

void SoundSettings::ShowOffMark(const char* objectName, bool shown) {
    if (engine::Object* mark = engine::World::Current().Find(objectName)) {
        if (engine::Image* image = mark->Get<engine::Image>()) image->SetEnabled(shown);
    }
}

void SoundSettings::StoreSwitches() {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(PrefKeys::SoundOn, SoundManager::soundOn);
    store.SetInt(PrefKeys::MusicOn, SoundManager::musicOn);
    store.Save();
}

void SoundSettings::InitialiseSoundSettings() {
    PreferenceStore& store = PreferenceStore::Current();
    if (store.HasKey(PrefKeys::SoundOn)) {
        // A music switch never touched is the one the manager plays by, not "off" while music plays.
        SoundManager::musicOn = PrefKeys::ReadInt(PrefKeys::MusicOn, SoundManager::musicOn);
        SoundManager::soundOn = PrefKeys::ReadInt(PrefKeys::SoundOn, 0);
    }
    // Each mark shows its switch as it is now: the title's sound button may have turned it since
    // the panel was last open.
    ShowOffMark("SoundOnOff", SoundManager::soundOn == 0);
    ShowOffMark("MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::SoundOnOff() {
    if (SoundManager::soundOn == 1) {
        SoundManager::soundOn = 0;
        ShowOffMark("SoundOnOff", true);
    } else {
        SoundManager::soundOn = 1;
        ShowOffMark("SoundOnOff", false);
    }
    StoreSwitches();
    // One switch with the screen's sound button: sound switched on here is heard, even after that
    // button muted every source, and the button's icon shows it at once.
    if (SoundManager* sound = SoundManager::Instance()) sound->ApplySoundSwitch();
    if (engine::Camera* camera = engine::Camera::Main()) camera->object().SendMessage("ShowSoundState");
}

void SoundSettings::MusicOnOff() {
    if (SoundManager::musicOn == 1) {
        SoundManager::musicOn = 0;
        ShowOffMark("MusicOnOff", true);
    } else {
        SoundManager::musicOn = 1;
        ShowOffMark("MusicOnOff", false);
    }
    StoreSwitches();
    // A music switch that leaves the music playing would not keep its word: it silences it now.
    if (SoundManager* sound = SoundManager::Instance()) sound->ApplyMusicSwitch();
}

void SoundSettings::Describe(engine::ClassInfo<SoundSettings>& info) {
    info.Message("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings);
    info.Message("SoundOnOff", &SoundSettings::SoundOnOff);
    info.Message("MusicOnOff", &SoundSettings::MusicOnOff);
}
