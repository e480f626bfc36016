#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_RWops;
struct _Mix_Music;

namespace engine {

// A sound: the bytes of its file, its length in seconds, and (while a device is open) the sound
// decoded for the device. The length comes from the WAV header, so it is known in silent runs too.
class AudioClip {
public:
    // A clip from the bytes of a WAV file (or, with a device open, anything SDL2_mixer decodes);
    // null with error = what is wrong when it cannot be used. name is used in log lines.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string& error);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }

    // The sound decoded for the open device, made on first use; null while silent or when the
    // device cannot decode it (then the clip plays silently, keeping its time).
    Mix_Chunk* Chunk() const;
    // Whether the clip is compressed (Ogg Vorbis): decoding it costs far more than playing it, so
    // as the looping music it plays streamed (Music) rather than decoded whole.
    bool Compressed() const { return compressed_; }
    // The clip opened as the device's music stream, made on first use; null while silent or when
    // the device cannot read it. Opening reads only its headers.
    _Mix_Music* Music() const;

    // Frees every clip's decoded sound and stream; the mixer calls it before the device closes.
    static void ReleaseAllChunks();

private:
    // What a clip made for one opening of the device: made on first use, a failure remembered
    // until the device opens again.
    template <typename T>
    struct OnDevice {
        T* value = nullptr;
        int generation = 0;
        bool failed = false;
    };
    template <typename T, typename Make>
    T* Get(OnDevice<T>& slot, const char* what, Make make) const;

    AudioClip() = default;
    // What an SDL2_mixer reader (taking an SDL_RWops and whether to close it) makes of the bytes.
    template <typename T>
    T* ReadBytes(T* (*read)(SDL_RWops*, int), std::string& error) const;
    Mix_Chunk* Decode(std::string& error) const;
    _Mix_Music* OpenStream(std::string& error) const;

    std::string name_;
    std::vector<std::uint8_t> bytes_;
    float length_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    bool compressed_ = false;
    mutable OnDevice<Mix_Chunk> chunk_;
    mutable OnDevice<_Mix_Music> music_;
};

}  // namespace engine
