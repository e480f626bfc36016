#pragma once

namespace synth {

// A resonant 12 dB/octave filter (the audio-EQ cookbook forms). Q near 0.7 is flat; higher Q rings at
// the cutoff, which is what gives a sweep its "wow".
class BiquadFilter {
public:
    enum class Mode { Lowpass, Highpass, Bandpass };

    BiquadFilter(Mode mode, double q, int sampleRate);

    void SetCutoff(double hz);
    double Process(double x);

private:
    Mode mode_;
    double q_;
    int sampleRate_;
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace synth
