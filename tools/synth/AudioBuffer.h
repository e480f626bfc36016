#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// Interleaved float samples in [-1, 1] at one sample rate; the form every stage of the synth passes on.
class AudioBuffer {
public:
    static constexpr int kSampleRate = 44100;

    AudioBuffer() = default;
    AudioBuffer(int channels, std::size_t frames, int sampleRate = kSampleRate);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

    // Longer (filled with silence) or shorter, keeping what is there.
    void Resize(std::size_t frames) { samples.resize(frames * static_cast<std::size_t>(channels), 0.0f); }

    float& At(std::size_t frame, int channel) {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
    float At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }

    // Largest absolute sample over every channel.
    float Peak() const;
    // Root mean square over every channel.
    double Rms() const;
    // Mean of one channel: what a speaker would see as DC offset.
    double Mean(int channel) const;

private:
    int channels = 1;
    int sampleRate = kSampleRate;
    std::vector<float> samples;
};

}  // namespace synth
