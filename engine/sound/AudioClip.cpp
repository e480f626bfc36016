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
    } else if (Mixer::HasDevice()) {
        // Not a WAV file: only decoding tells its length.
        std::string decodeError;
        clip->chunkGeneration_ = Mixer::Generation();
        clip->chunk_ = clip->Decode(decodeError);
        if (!clip->chunk_) {
            error = "not a sound the mixer can read (" + fault() + "; " + decodeError + ")";
            return nullptr;
        }
        const Mix_Chunk* chunk = clip->chunk_;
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
    if (chunk_ && Mixer::HasDevice() && chunkGeneration_ == Mixer::Generation()) Mix_FreeChunk(chunk_);
    std::erase(LiveClips(), this);
}

Mix_Chunk* AudioClip::Chunk() const {
    if (!Mixer::HasDevice()) return nullptr;
    if (chunk_ && chunkGeneration_ == Mixer::Generation()) return chunk_;
    chunk_ = nullptr;
    if (decodeFailed_ && chunkGeneration_ == Mixer::Generation()) return nullptr;
    chunkGeneration_ = Mixer::Generation();
    std::string error;
    chunk_ = Decode(error);
    decodeFailed_ = chunk_ == nullptr;
    if (!chunk_) Log::Warning("sound '" + name_ + "': the mixer cannot decode it (" + error + "); it plays silently");
    return chunk_;
}

Mix_Chunk* AudioClip::Decode(std::string& error) const {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) error = Mix_GetError();
    return chunk;
}

void AudioClip::ReleaseAllChunks() {
    for (AudioClip* clip : LiveClips()) {
        if (clip->chunk_ && clip->chunkGeneration_ == Mixer::Generation()) Mix_FreeChunk(clip->chunk_);
        clip->chunk_ = nullptr;
        clip->decodeFailed_ = false;
    }
}

}  // namespace engine
