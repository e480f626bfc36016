#include "engine/sound/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/OggInfo.h"
#include "engine/sound/WavInfo.h"

namespace engine {
namespace {

// Every clip alive, so the mixer can free their chunks before the device goes.
// Never destroyed: clips held by other statics (the clip cache) are freed at exit after this list
// would have been, and each one takes itself off the list as it goes.
std::vector<AudioClip*>& LiveClips() {
    static auto* clips = new std::vector<AudioClip*>();
    return *clips;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string& error) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    std::string wavError;
    std::string oggError;
    const auto fault = [&] {
        // The fault of the kind the file starts as; a file that starts as neither is named as such.
        const auto startsWith = [&](const char* tag) {
            return clip->bytes_.size() >= 4 && std::equal(tag, tag + 4, clip->bytes_.begin());
        };
        if (startsWith("RIFF")) return wavError;
        if (startsWith("OggS")) return oggError;
        return std::string("neither a WAV nor an Ogg Vorbis file");
    };
    if (std::optional<WavInfo> info = WavInfo::Parse(clip->bytes_.data(), clip->bytes_.size(), wavError)) {
        clip->length_ = static_cast<float>(info->LengthSeconds());
        clip->channels_ = info->channels;
        clip->sampleRate_ = info->sampleRate;
    } else if (std::optional<OggInfo> ogg = OggInfo::Parse(clip->bytes_.data(), clip->bytes_.size(), oggError)) {
        clip->length_ = static_cast<float>(ogg->LengthSeconds());
        clip->channels_ = ogg->channels;
        clip->sampleRate_ = ogg->sampleRate;
        clip->compressed_ = true;
    } else if (Mixer::HasDevice()) {
        // Not a WAV file: only decoding tells its length.
        std::string decodeError;
        clip->chunk_.generation = Mixer::Generation();
        clip->chunk_.value = clip->Decode(decodeError);
        if (!clip->chunk_.value) {
            error = "not a sound the mixer can read (" + fault() + "; " + decodeError + ")";
            return nullptr;
        }
        const Mix_Chunk* chunk = clip->chunk_.value;
        const int frameBytes = Mixer::OutputChannels() * Mixer::BytesPerSample();
        clip->channels_ = Mixer::OutputChannels();
        clip->sampleRate_ = Mixer::Frequency();
        if (frameBytes > 0 && Mixer::Frequency() > 0)
            clip->length_ = static_cast<float>(static_cast<double>(chunk->alen) / frameBytes / Mixer::Frequency());
    } else {
        error = fault();
        return nullptr;
    }
    LiveClips().push_back(clip.get());
    return clip;
}

AudioClip::~AudioClip() {
    if (Mixer::HasDevice()) {
        if (music_.value && music_.generation == Mixer::Generation()) Mix_FreeMusic(music_.value);
        if (chunk_.value && chunk_.generation == Mixer::Generation()) Mix_FreeChunk(chunk_.value);
    }
    std::erase(LiveClips(), this);
}

template <typename T, typename Make>
T* AudioClip::Get(OnDevice<T>& slot, const char* what, Make make) const {
    if (!Mixer::HasDevice()) return nullptr;
    if (slot.generation == Mixer::Generation() && (slot.value || slot.failed)) return slot.value;
    // Made under an earlier opening of the device: that device freed it.
    slot = OnDevice<T>{nullptr, Mixer::Generation(), false};
    std::string error;
    slot.value = make(error);
    slot.failed = slot.value == nullptr;
    if (slot.failed)
        Log::Warning("sound '" + name_ + "': the mixer cannot " + what + " it (" + error + "); it plays silently");
    return slot.value;
}

Mix_Chunk* AudioClip::Chunk() const {
    return Get(chunk_, "decode", [this](std::string& error) { return Decode(error); });
}

Mix_Music* AudioClip::Music() const {
    return Get(music_, "stream", [this](std::string& error) { return OpenStream(error); });
}

template <typename T>
T* AudioClip::ReadBytes(T* (*read)(SDL_RWops*, int), std::string& error) const {
    // A stream reads the clip's own bytes as it plays; the clip outlives it (it frees it).
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    T* made = read(rw, 1);
    if (!made) error = Mix_GetError();
    return made;
}

Mix_Chunk* AudioClip::Decode(std::string& error) const { return ReadBytes(Mix_LoadWAV_RW, error); }

Mix_Music* AudioClip::OpenStream(std::string& error) const { return ReadBytes(Mix_LoadMUS_RW, error); }

void AudioClip::ReleaseAllChunks() {
    for (AudioClip* clip : LiveClips()) {
        if (clip->music_.value && clip->music_.generation == Mixer::Generation()) Mix_FreeMusic(clip->music_.value);
        if (clip->chunk_.value && clip->chunk_.generation == Mixer::Generation()) Mix_FreeChunk(clip->chunk_.value);
        clip->music_ = {};
        clip->chunk_ = {};
    }
}

}  // namespace engine
