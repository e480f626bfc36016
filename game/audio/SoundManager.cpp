/*
 * Plays, mutes and fades the game's sounds through audio sources on child objects. A request to
 * play is dropped when its source or clip is missing or its switch is off. Two static ints hold
 * the switches and the preference store keeps them across launches, so OnStart reads them back
 * before it starts the music. Muting and stopping are separate: the sound switch mutes sources
 * that may go on playing, while the music switch stops them. Delays and fades run as sequences
 * over later frames.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/GameStatics.h"
#include "game/state/PrefKeys.h"

using engine::AudioSource;
using engine::PreferenceStore;
using engine::Ref;

// Searches the world only when the cached reference is empty or its target is gone. The search
// yields a raw pointer, and shared_from_this turns it into a reference that shares the object's
// existing ownership. Without a current world, or with no manager in it, the result is null, so
// callers must test it.
SoundManager* SoundManager::Instance() {
    if (!instance && engine::World::HasCurrent()) {
        if (SoundManager* found = engine::World::Current().FindBehaviour<SoundManager>())
            instance = Ref<SoundManager>(std::static_pointer_cast<SoundManager>(found->shared_from_this()));
    }
    return instance.Get();
}

void SoundManager::OnStart() {
    object().MarkPersistent();
    PreferenceStore& store = PreferenceStore::Current();
    if (store.HasKey(PrefKeys::SoundOn)) {
        soundOn = PrefKeys::ReadInt(PrefKeys::SoundOn, 1);
        if (soundOn == 0)
            MuteAllSounds();
        else
            UnmuteAllSounds();
    } else {
        // Nothing is stored yet: SetSound(true) also writes the key, so the next launch takes the
        // branch above.
        SetSound(true);
    }
    // The music switch of the settings panel holds across launches too.
    musicOn = PrefKeys::ReadInt(PrefKeys::MusicOn, musicOn);
    // Needs musicOn from the line above. It tests only the music switch, so with sound off the
    // music starts muted and is heard once the sources are unmuted.
    Play_GameplayMusic();
    engine::Screen::SetSleepAllowed(false);
}

void SoundManager::SetSound(bool bEnabled) {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetInt(PrefKeys::SoundOn, bEnabled ? 1 : 0);
    if (bEnabled)
        UnmuteAllSounds();
    else
        MuteAllSounds();
    soundOn = PrefKeys::ReadInt(PrefKeys::SoundOn, 0);
}

void SoundManager::MuteAllSounds() {
    // Direct children only: a source on the manager's own object or deeper down keeps its state.
    // Music sources are children too, so muting silences them while they go on playing.
    for (const auto& child : object().Children()) {
        if (AudioSource* source = child->Get<AudioSource>()) source->SetMute(true);
    }
}

void SoundManager::UnmuteAllSounds() {
    for (const auto& child : object().Children()) {
        if (AudioSource* source = child->Get<AudioSource>()) source->SetMute(false);
    }
}

bool SoundManager::CanPlayEffect(const Ref<AudioSource>& source) const {
    return source && source->Clip() && soundOn == 1;
}

bool SoundManager::CanPlayMusic(const Ref<AudioSource>& source) const {
    return source && source->Clip() && musicOn == 1;
}

void SoundManager::Play_ButtonClick() {
    if (CanPlayEffect(buttonClick)) buttonClick->Play();
}

void SoundManager::Play_ToolClick() {
    if (CanPlayEffect(toolClick) && !toolClick->IsPlaying()) toolClick->Play();
}

void SoundManager::Play_TaskCompleted() {
    if (CanPlayEffect(taskCompleted)) taskCompleted->Play();
}

void SoundManager::Play_Error() {
    if (CanPlayEffect(error)) error->Play();
}

void SoundManager::Play_TimeCountdown() {
    if (CanPlayEffect(timeCountdown)) timeCountdown->Play();
}

void SoundManager::Stop_TimeCountdown() {
    // No switch test here: a countdown started while sound was on must still stop after it is
    // switched off.
    if (timeCountdown) timeCountdown->Stop();
}

void SoundManager::Play_PopUp(float time) {
    // The switch is tested now: a popup sound asked for while sound is off is dropped, not delayed.
    if (CanPlayEffect(popup)) StartSequence("PlayClip", PlayClip(popup, time));
}

void SoundManager::PlayScrub() {
    if (CanPlayEffect(scrub) && !scrub->IsPlaying()) scrub->Play();
}

void SoundManager::StopScrub() {
    if (scrub) scrub->Stop();
}

void SoundManager::PlayLanding() {
    if (CanPlayEffect(landing)) landing->Play();
}

namespace {
// The error's attack is over by then and its body fading: the wobble follows it instead of masking it.
constexpr float kRefusedAfterError = 0.08f;
// The popup's own sound comes first; the celebration follows it.
constexpr float kCelebrationAfterPopUp = 0.12f;
}  // namespace

void SoundManager::PlayRefused() {
    if (CanPlayEffect(refused)) StartSequence("PlayRefused", PlayClip(refused, kRefusedAfterError));
}

void SoundManager::PlayCelebration() {
    if (CanPlayEffect(celebration)) StartSequence("PlayCelebration", PlayClip(celebration, kCelebrationAfterPopUp));
}

void SoundManager::Play_MenuMusic() {
    if (CanPlayMusic(menuMusic)) menuMusic->Play();
}

void SoundManager::Stop_MenuMusic() {
    if (CanPlayMusic(menuMusic)) menuMusic->Stop();
}

void SoundManager::Play_GameplayMusic() {
    if (CanPlayMusic(gameplayMusic) && !gameplayMusic->IsPlaying()) gameplayMusic->Play();
}

void SoundManager::Stop_GameplayMusic() {
    // Each frame takes 0.005 off the volume: from 1.0 that is about 200 frames, a little over 3
    // seconds at 60 frames a second. The length follows the frame rate, not the clock.
    if (CanPlayMusic(gameplayMusic)) StartSequence("FadeOut", FadeOut(gameplayMusic, 0.005f));
}

void SoundManager::ApplyMusicSwitch() {
    if (musicOn == 1) {
        Play_GameplayMusic();
        return;
    }
    // Stops the sources directly: musicOn is already off here, so Stop_MenuMusic and
    // Stop_GameplayMusic would do nothing, as CanPlayMusic refuses.
    for (const Ref<AudioSource>& music : {gameplayMusic, menuMusic}) {
        if (music) music->Stop();
    }
}

void SoundManager::ApplySoundSwitch() {
    if (soundOn == 1) UnmuteAllSounds();
}

// The source is taken by value because the sequence outlives the call that starts it; a reference
// to the caller's argument could dangle after the wait. It is tested again afterwards, as it may
// have gone meanwhile.
engine::Sequence SoundManager::PlayClip(Ref<AudioSource> source, float time) {
    co_await engine::WaitSeconds(time);
    if (source) source->Play();
}

engine::Sequence SoundManager::FadeOut(Ref<AudioSource> source, float step) {
    if (!source) co_return;
    const float startVolume = source->Volume();
    // The exact comparison with 0 can end the loop because max clamps the last step: 0.003 minus
    // 0.005 gives 0.0, not -0.002. The source is tested on every pass, since it can vanish between
    // frames.
    while (source && source->Volume() != 0.0f) {
        source->SetVolume(std::max(0.0f, source->Volume() - step));
        co_await engine::NextFrame();
    }
    if (!source) co_return;
    // Stop comes first, so the restored volume is not heard as a burst; without the restore the
    // next Play would start at zero.
    source->Stop();
    source->SetVolume(startVolume);
}

engine::ClassLoadValues<int, int, Ref<SoundManager>> SoundManager::classLoad_{GameStatics(), musicOn, soundOn,
                                                                              instance};

void SoundManager::Describe(engine::ClassInfo<SoundManager>& info) {
    info.Field("buttonClick", &SoundManager::buttonClick);
    info.Field("menuMusic", &SoundManager::menuMusic);
    info.Field("gameplayMusic", &SoundManager::gameplayMusic);
    info.Field("toolClick", &SoundManager::toolClick);
    info.Field("taskCompleted", &SoundManager::taskCompleted);
    info.Field("error", &SoundManager::error);
    info.Field("timeCountdown", &SoundManager::timeCountdown);
    info.Field("levelCleared", &SoundManager::levelCleared);
    info.Field("levelFailed", &SoundManager::levelFailed);
    info.Field("popup", &SoundManager::popup);
    info.Field("scrub", &SoundManager::scrub);
    info.Field("landing", &SoundManager::landing);
    info.Field("refused", &SoundManager::refused);
    info.Field("celebration", &SoundManager::celebration);
    info.Message("SetSound", &SoundManager::SetSound);
    info.Message("MuteAllSounds", &SoundManager::MuteAllSounds);
    info.Message("UnmuteAllSounds", &SoundManager::UnmuteAllSounds);
    info.Message("Play_ButtonClick", &SoundManager::Play_ButtonClick);
    info.Message("Play_ToolClick", &SoundManager::Play_ToolClick);
    info.Message("Play_TaskCompleted", &SoundManager::Play_TaskCompleted);
    info.Message("Play_Error", &SoundManager::Play_Error);
    info.Message("Play_TimeCountdown", &SoundManager::Play_TimeCountdown);
    info.Message("Stop_TimeCountdown", &SoundManager::Stop_TimeCountdown);
    info.Message("Play_PopUp", &SoundManager::Play_PopUp);
    info.Message("Play_MenuMusic", &SoundManager::Play_MenuMusic);
    info.Message("Stop_MenuMusic", &SoundManager::Stop_MenuMusic);
    info.Message("Play_GameplayMusic", &SoundManager::Play_GameplayMusic);
    info.Message("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic);
    info.Message("ApplyMusicSwitch", &SoundManager::ApplyMusicSwitch);
    info.Message("ApplySoundSwitch", &SoundManager::ApplySoundSwitch);
}
