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

    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t Frames() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }
    double Seconds() const { return sampleRate_ > 0 ? static_cast<double>(Frames()) / sampleRate_ : 0.0; }

    // Longer (filled with silence) or shorter, keeping what is there.
    void Resize(std::size_t frames) { samples_.resize(frames * static_cast<std::size_t>(channels_), 0.0f); }

    float& At(std::size_t frame, int channel) {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }
    float At(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Largest absolute sample over every channel.
    float Peak() const;
    // Root mean square over every channel.
    double Rms() const;
    // Mean of one channel: what a speaker would see as DC offset.
    double Mean(int channel) const;

private:
    int channels_ = 1;
    int sampleRate_ = kSampleRate;
    std::vector<float> samples_;
};

}  // namespace synth
