#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassLoadValues.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class AudioSource;
}

// All the game's audio: one source per kind of sound, each on a direct child of this object. The
// manager survives scene loads; every effect checks the sound switch, the music the music switch.
class SoundManager : public engine::Behaviour {
public:
    inline static int musicOn = 1;
    inline static int soundOn = 1;

    engine::Ref<engine::AudioSource> buttonClick;
    engine::Ref<engine::AudioSource> menuMusic;
    engine::Ref<engine::AudioSource> gameplayMusic;
    engine::Ref<engine::AudioSource> toolClick;
    engine::Ref<engine::AudioSource> taskCompleted;
    engine::Ref<engine::AudioSource> error;
    engine::Ref<engine::AudioSource> timeCountdown;
    engine::Ref<engine::AudioSource> levelCleared;
    engine::Ref<engine::AudioSource> levelFailed;
    engine::Ref<engine::AudioSource> popup;
    // The room's feel: a tool scrubbing (a loop), an item landing, a drop refused, the win's confetti.
    engine::Ref<engine::AudioSource> scrub;
    engine::Ref<engine::AudioSource> landing;
    engine::Ref<engine::AudioSource> refused;
    engine::Ref<engine::AudioSource> celebration;

    // The live manager, found in the loaded scenes when the cached one is gone; may be null.
    static SoundManager* Instance();

    // Runs before the first frame: survives loads, applies the stored sound switch, starts the music.
    void OnStart() override;

    void SetSound(bool bEnabled);
    void MuteAllSounds();
    void UnmuteAllSounds();

    void Play_ButtonClick();
    void Play_ToolClick();
    void Play_TaskCompleted();
    void Play_Error();
    void Play_TimeCountdown();
    void Stop_TimeCountdown();
    void Play_PopUp(float time);
    // Repeats softly until StopScrub; asked again while it plays, it carries on without a restart.
    void PlayScrub();
    void StopScrub();
    void PlayLanding();
    // Comes in just after the error's bonk, so the two read as one answer, not as a clash.
    void PlayRefused();
    void PlayCelebration();
    void Play_MenuMusic();
    void Stop_MenuMusic();
    void Play_GameplayMusic();
    void Stop_GameplayMusic();
    // Brings the music in line with the music switch: playing while it is on, stopped while off.
    void ApplyMusicSwitch();
    // Brings the sources in line with the sound switch: while it is on, nothing stays muted by an
    // earlier SetSound(false), so the effects and the music are heard as the switches say.
    void ApplySoundSwitch();

    // Starts the source after time seconds of game time.
    engine::Sequence PlayClip(engine::Ref<engine::AudioSource> source, float time);
    // Lowers the volume by step every frame, then stops the source and gives it its volume back.
    engine::Sequence FadeOut(engine::Ref<engine::AudioSource> source, float step);

    static void Describe(engine::ClassInfo<SoundManager>& info);

private:
    inline static engine::Ref<SoundManager> instance;
    // Defined beside the others in the source, so it is made at start-up whether or not anything names it.
    static engine::ClassLoadValues<int, int, engine::Ref<SoundManager>> classLoad_;
    bool CanPlayEffect(const engine::Ref<engine::AudioSource>& source) const;
    bool CanPlayMusic(const engine::Ref<engine::AudioSource>& source) const;
};
