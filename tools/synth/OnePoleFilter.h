#pragma once

namespace synth {

// A 6 dB/octave low- or high-pass: the gentle kind that softens a tone without colouring it.
class OnePoleFilter {
public:
    enum class Mode { Lowpass, Highpass };

    OnePoleFilter(Mode mode, int sampleRate);

    void SetCutoff(double hz);
    double Process(double x);

private:
    Mode mode_;
    int sampleRate_;
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

}  // namespace synth
