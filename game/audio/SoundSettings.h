#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"

// The settings panel's sound and music toggles: they flip and store the switches and make what is
// heard follow them. The sound switch is the one the screens' sound buttons turn too, so the
// screen's button is told ("ShowSoundState" to the main camera object) whenever it changes here.
// The panel's "off" marks are the images of the objects "SoundOnOff" and "MusicOnOff".
class SoundSettings : public engine::Behaviour {
public:
    void InitialiseSoundSettings();
    void SoundOnOff();
    void MusicOnOff();

    static void Describe(engine::ClassInfo<SoundSettings>& info);

private:
    static void ShowOffMark(const char* objectName, bool shown);
    static void StoreSwitches();
};
