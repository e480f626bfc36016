#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/sound/AudioClips.h"
#include "tests/support/TempFolder.h"

// WAV bytes made by hand, so the tests know exactly what each header says.
struct WavParams {
    int format = 1;
    int channels = 1;
    int sampleRate = 8000;
    int bitsPerSample = 16;
    std::uint32_t frames = 4000;
    bool listChunkFirst = false;       // an odd-sized LIST chunk before fmt, as some tools write
    std::uint32_t declaredFrames = 0;  // when set, the data chunk claims this many frames
};

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

inline std::vector<std::uint8_t> MakeWav(const WavParams& wav) {
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(wav.channels * wav.bitsPerSample / 8);
    const std::uint32_t dataBytes = wav.frames * blockAlign;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 0);  // patched below
    PutTag(out, "WAVE");
    if (wav.listChunkFirst) {
        PutTag(out, "LIST");
        PutU32(out, 5);
        for (char c : {'I', 'N', 'F', 'O', 'x', '\0'}) out.push_back(static_cast<std::uint8_t>(c));  // five and a pad
    }
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, static_cast<std::uint16_t>(wav.format));
    PutU16(out, static_cast<std::uint16_t>(wav.channels));
    PutU32(out, static_cast<std::uint32_t>(wav.sampleRate));
    PutU32(out, static_cast<std::uint32_t>(wav.sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, static_cast<std::uint16_t>(wav.bitsPerSample));
    PutTag(out, "data");
    PutU32(out, wav.declaredFrames ? wav.declaredFrames * blockAlign : dataBytes);
    // A quiet square wave, so a real device has something to play.
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<std::uint8_t>((i / 64) % 2 ? 8 : 0));
    const std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return out;
}

// A fresh asset root in the temp folder for one test, with sounds written under sound/ by
// resource path; removed (and the clip cache emptied with the root put back) when the test ends.
class SoundAssets {
public:
    SoundAssets() {
        previous_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
    }
    ~SoundAssets() { engine::Resources::SetRoot(previous_); }
    SoundAssets(const SoundAssets&) = delete;
    SoundAssets& operator=(const SoundAssets&) = delete;

    void Sound(const std::string& path, const std::vector<std::uint8_t>& bytes, const std::string& extension = ".wav") {
        folder_.Write("sound/" + path + extension, std::string(bytes.begin(), bytes.end()));
    }
    std::string FileOf(const std::string& path, const std::string& extension = ".wav") const {
        return (root_ / "sound" / (path + extension)).string();
    }

private:
    TempFolder folder_{"sound"};
    std::filesystem::path root_ = folder_.Root();
    std::filesystem::path previous_;
};
