#include "engine/sound/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <string>

#include "engine/core/Log.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kChannelsGrowBy = 8;

extern "C" void IgnoreAlsaLine(const char*, int, const char*, int, const char*, ...) {}

// libasound writes lines of its own to the terminal for each device it cannot open (eight or so on a
// machine without a sound card) before SDL reports the one failure. Its handler is turned off before
// SDL loads it (the same library, loaded once), so our one line says it. A machine without
// libasound has nothing to quieten.
// Only Linux has libasound (a browser build has no shared libraries to load at all).
void QuietenAlsa() {
#if defined(__linux__)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return true;
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaLine);
        return true;  // kept loaded, so the handler stays set
    }();
    (void)done;
#endif
}

}  // namespace

bool Mixer::Open(bool headless) {
    if (open_) return true;
    // A pause taken before the device opens (a window hidden during its first frame) holds.
    if (headless) return false;
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); running silent");
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        Log::Warning(std::string("audio: no sound device could be opened (") + Mix_GetError() + "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &outputChannels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    channels_.clear();
    Mix_AllocateChannels(0);
    musicOwner_ = nullptr;
    musicPausedBySource_ = false;
    open_ = true;
    ++generation_;
    AudioSource::DeviceOpened();
    if (paused_) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    return true;
}

void Mixer::Close() {
    if (!open_) return;
    // Chunks and streams must go while the device that decoded them is still there.
    Mix_HaltMusic();
    musicOwner_ = nullptr;
    musicPausedBySource_ = false;
    AudioClip::ReleaseAllChunks();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    paused_ = false;
    ducked_ = false;
    channels_.clear();
    frequency_ = outputChannels_ = bytesPerSample_ = 0;
}

void Mixer::SetDucked(bool ducked) {
    ducked_ = ducked;
    if (!open_) return;
    // The master volume reaches the channels only; the music stream has a volume of its own.
    Mix_MasterVolume(ducked ? MIX_MAX_VOLUME / 4 : MIX_MAX_VOLUME);
    ApplyMusicVolume();
}

void Mixer::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
        return;
    }
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].used && !channels_[i].pausedBySource) Mix_Resume(static_cast<int>(i));
    }
    if (!musicPausedBySource_) Mix_ResumeMusic();
}

int Mixer::AcquireChannel() {
    if (!open_) return -1;
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (!channels_[i].used) {
            channels_[i] = Channel{true, false};
            return static_cast<int>(i);
        }
    }
    const int channel = static_cast<int>(channels_.size());
    channels_.resize(channels_.size() + kChannelsGrowBy);
    Mix_AllocateChannels(static_cast<int>(channels_.size()));
    channels_[channel] = Channel{true, false};
    return channel;
}

void Mixer::ReleaseChannel(int channel) {
    if (!open_ || channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return;
    Mix_HaltChannel(channel);
    channels_[channel] = Channel{};
}

void Mixer::PauseChannel(int channel, bool paused) {
    if (!open_ || channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return;
    channels_[channel].pausedBySource = paused;
    if (paused) {
        Mix_Pause(channel);
    } else if (!paused_) {
        Mix_Resume(channel);
    }
}

bool Mixer::AcquireMusic(const void* owner) {
    if (!open_ || !owner || (musicOwner_ && musicOwner_ != owner)) return false;
    musicOwner_ = owner;
    musicPausedBySource_ = false;
    return true;
}

void Mixer::ReleaseMusic(const void* owner) {
    if (!HoldsMusic(owner)) return;
    Mix_HaltMusic();
    musicOwner_ = nullptr;
    musicPausedBySource_ = false;
}

void Mixer::SetMusicVolume(int volume) {
    musicVolume_ = volume;
    ApplyMusicVolume();
}

void Mixer::ApplyMusicVolume() {
    if (open_) Mix_VolumeMusic(ducked_ ? musicVolume_ / 4 : musicVolume_);
}

void Mixer::PauseMusic(bool paused) {
    if (!open_ || !musicOwner_) return;
    musicPausedBySource_ = paused;
    if (paused) {
        Mix_PauseMusic();
    } else if (!paused_) {
        Mix_ResumeMusic();
    }
}

}  // namespace engine
