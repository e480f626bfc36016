#include "engine/sound/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/sound/Mixer.h"

namespace engine {
namespace {

// Frame steps summed up to a clip's length may fall short of it by a rounding error; the clip
// counts as over on that frame.
constexpr double kTimeTolerance = 1e-6;

// Every source alive, for the device opening late. Never destroyed, like the clips' list.
std::vector<AudioSource*>& LiveSources() {
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

}  // namespace

void AudioSource::Describe(ClassInfo<AudioSource>& info) {
    info.Field("clip", &AudioSource::clip_);
    info.Field("loop", &AudioSource::loop_);
    info.Field("volume", &AudioSource::volume_);
    info.Field("mute", &AudioSource::mute_);
    info.Field("playOnAwake", &AudioSource::playOnAwake_);
    info.Message("Play", &AudioSource::Play);
    info.Message("Stop", &AudioSource::Stop);
}

AudioSource::AudioSource() { LiveSources().push_back(this); }

AudioSource::~AudioSource() {
    ReleaseChannel();
    std::erase(LiveSources(), this);
}

void AudioSource::DeviceOpened() {
    for (AudioSource* source : LiveSources()) {
        if (source->playing_ && !source->paused_ && source->loop_ && !source->onDevice_) source->StartOnDevice();
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

bool AudioSource::HasChannel() const {
    return channel_ >= 0 && Mixer::HasDevice() && channelGeneration_ == Mixer::Generation();
}

void AudioSource::ApplyVolume() {
    const float volume = std::clamp(volume_, 0.0f, 1.0f);
    const int deviceVolume = mute_ ? 0 : static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    if (OnMusic()) {
        Mixer::SetMusicVolume(deviceVolume);
    } else if (HasChannel()) {
        Mix_Volume(channel_, deviceVolume);
    }
}

void AudioSource::Play() {
    if (!clip_) return;
    Stop();
    playing_ = true;
    startTime_ = engine::Time::GameTime();
    StartOnDevice();
}

bool AudioSource::StartOnDevice() {
    if (!Mixer::HasDevice()) return false;
    if (loop_ && clip_->Compressed() && StartOnMusic()) return true;
    Mix_Chunk* chunk = clip_->Chunk();
    if (!chunk) return false;
    if (!HasChannel()) {
        channel_ = Mixer::AcquireChannel();
        channelGeneration_ = Mixer::Generation();
    }
    if (channel_ < 0) return false;
    ApplyVolume();
    if (Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0) < 0) {
        Log::Warning("sound '" + clip_->Name() + "' on '" + object().Name() + "': the mixer did not play it (" +
                     Mix_GetError() + "); it keeps time silently");
        return false;
    }
    onDevice_ = true;
    if (Mixer::Paused()) Mix_Pause(channel_);
    return true;
}

bool AudioSource::StartOnMusic() {
    if (!Mixer::AcquireMusic(this)) return false;
    Mix_Music* music = clip_->Music();
    if (music) {
        ApplyVolume();
        if (Mix_PlayMusic(music, -1) == 0) {
            onDevice_ = true;
            if (Mixer::Paused()) Mix_PauseMusic();
            return true;
        }
        Log::Warning("sound '" + clip_->Name() + "' on '" + object().Name() + "': the mixer did not stream it (" +
                     Mix_GetError() + "); it plays decoded");
    }
    Mixer::ReleaseMusic(this);
    return false;
}

void AudioSource::Stop() {
    if (onDevice_) {
        Mixer::ReleaseMusic(this);
        if (HasChannel()) Mix_HaltChannel(channel_);
    }
    playing_ = false;
    paused_ = false;
    onDevice_ = false;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = engine::Time::GameTime();
    if (onDevice_ && OnMusic()) Mixer::PauseMusic(true);
    if (onDevice_ && HasChannel()) Mixer::PauseChannel(channel_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    startTime_ += engine::Time::GameTime() - pausedAt_;
    paused_ = false;
    if (onDevice_ && OnMusic()) Mixer::PauseMusic(false);
    if (onDevice_ && HasChannel()) Mixer::PauseChannel(channel_, false);
}

double AudioSource::Elapsed() const { return (paused_ ? pausedAt_ : engine::Time::GameTime()) - startTime_; }

bool AudioSource::IsPlaying() const {
    if (!playing_ || paused_ || !clip_) return false;
    if (onDevice_ && OnMusic()) return Mix_PlayingMusic() != 0;
    if (onDevice_ && HasChannel()) return Mix_Playing(channel_) != 0 && Mix_GetChunk(channel_) == clip_->Chunk();
    return loop_ || Elapsed() + kTimeTolerance < clip_->Length();
}

float AudioSource::Time() const {
    if (!playing_ || !clip_) return 0;
    const double elapsed = std::max(0.0, Elapsed());
    const double length = clip_->Length();
    if (length <= 0) return 0;
    return static_cast<float>(loop_ ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

int AudioSource::DeviceVolume() const {
    if (OnMusic()) return Mix_VolumeMusic(-1);
    return HasChannel() ? Mix_Volume(channel_, -1) : -1;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnAppPause(bool paused) { Mixer::SetPaused(paused); }

void AudioSource::OnDestroyed() { ReleaseChannel(); }

void AudioSource::ReleaseChannel() {
    Mixer::ReleaseMusic(this);
    if (HasChannel()) Mixer::ReleaseChannel(channel_);
    channel_ = -1;
    onDevice_ = false;
}

}  // namespace engine
