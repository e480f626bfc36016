/*
 * Builds a silent interleaved buffer and measures its contents. Peak and Rms take all channels
 * together, while Mean steps through the frames of one.
 */
#include "tools/synth/AudioBuffer.h"

#include <cmath>

namespace synth {

AudioBuffer::AudioBuffer(int channelCount, std::size_t frames, int rate)
    : channels_(channelCount), sampleRate_(rate), samples_(frames * static_cast<std::size_t>(channelCount), 0.0f) {}

float AudioBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) {
        peak = std::fmax(peak, std::fabs(s));
    }
    return peak;
}

double AudioBuffer::Rms() const {
    if (samples_.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (float s : samples_) {
        // Squared and summed in double, so long buffers lose less to rounding.
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples_.size()));
}

double AudioBuffer::Mean(int channel) const {
    const std::size_t frames = Frames();
    // A buffer without frames gives 0 instead of dividing by zero.
    if (frames == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        sum += At(i, channel);
    }
    return sum / static_cast<double>(frames);
}

}  // namespace synth
