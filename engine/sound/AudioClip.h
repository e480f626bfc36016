#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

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

    // Frees every clip's decoded sound; the mixer calls it before the device closes.
    static void ReleaseAllChunks();

private:
    AudioClip() = default;
    Mix_Chunk* Decode(std::string& error) const;

    std::string name_;
    std::vector<std::uint8_t> bytes_;
    float length_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable int chunkGeneration_ = 0;  // the mixer's device opening the chunk was made for
    mutable bool decodeFailed_ = false;
};

}  // namespace engine
