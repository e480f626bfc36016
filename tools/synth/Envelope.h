#pragma once

namespace synth {

// Attack, decay, sustain, release. `curve` bends the decay and release: 1 is a straight line, larger
// values drop fast at first and then trail off, as struck and plucked things do.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.0;
    double release = 0.05;
    double curve = 1.0;
};

class Envelope {
public:
    // Shortest attack and release the synth allows: anything steeper is a click, not a sound.
    static constexpr double kMinAttack = 0.001;
    static constexpr double kMinRelease = 0.002;

    explicit Envelope(const Adsr& shape);

    // Level at `t` seconds after the note starts, for a note held (gate open) for `hold` seconds.
    // Releasing before the attack or decay ended starts the release from the level reached.
    double Level(double t, double hold) const;
    // Seconds until the level is back at zero: a note that decayed to nothing while held has no release.
    double Length(double hold) const { return Gated(hold) > 0.0 ? hold + adsr_.release : hold; }

    const Adsr& Shape() const { return adsr_; }

private:
    double Gated(double t) const;
    double Bend(double x) const;

    Adsr adsr_;
};

}  // namespace synth
