/*
 * Each sample of a note runs through one chain: pitch to oscillator, then the filters in use, then
 * envelope and level. Oscillator and filters are created per call and carry state from sample to
 * sample, so the loop must run in time order. Echoes are added last, to the shaped note, and
 * lengthen the buffer.
 */
#include "tools/synth/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "tools/synth/BiquadFilter.h"
#include "tools/synth/OnePoleFilter.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Pitch.h"

namespace synth {

namespace {

// Filter coefficients follow a sweep in steps this many samples apart: smooth to the ear, cheap to compute.
constexpr std::size_t kControlStep = 16;
// Vibrato eases in over this many seconds once its delay is over.
constexpr double kVibratoEaseIn = 0.15;

// The sine's phase counts from the end of the delay, so vibrato starts at zero and the pitch
// doesn't jump. With delay 0.2 and depth 0.5, at t = 0.275 the ease is 0.5 and the swing at most
// 0.25.
double VibratoAt(const Vibrato& v, double t) {
    if (v.depth <= 0.0 || v.rate <= 0.0 || t < v.delay) {
        return 0.0;
    }
    const double ease = std::min(1.0, (t - v.delay) / kVibratoEaseIn);
    return ease * v.depth * std::sin(2.0 * std::numbers::pi * v.rate * (t - v.delay));
}

void AddEcho(std::vector<float>& samples, const Echo& echo, double delaySeconds, int sampleRate) {
    const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * sampleRate));
    if (echo.taps <= 0 || echo.gain <= 0.0 || delay == 0) {
        return;
    }
    const std::size_t dry = samples.size();
    // Room for the last tap is made up front, so i + offset stays in range: 3 taps of 11025
    // samples add 33075.
    samples.resize(dry + delay * static_cast<std::size_t>(echo.taps), 0.0f);
    double gain = 1.0;
    for (int tap = 1; tap <= echo.taps; ++tap) {
        gain *= echo.gain;
        const std::size_t offset = delay * static_cast<std::size_t>(tap);
        for (std::size_t i = 0; i < dry; ++i) {
            samples[i + offset] += static_cast<float>(gain * samples[i]);
        }
    }
}

}  // namespace

std::vector<float> VoiceRenderer::Render(const Voice& voice, const Note& note, int sampleRate) {
    const Envelope envelope(voice.adsr);
    // The extra frame puts the last sample at or past the envelope's end: 0.5 s at 44100 Hz gives
    // 22051 frames, the last at t = 0.5.
    const auto frames = static_cast<std::size_t>(std::ceil(envelope.Length(note.hold) * sampleRate)) + 1;
    std::vector<float> out(frames, 0.0f);

    Oscillator oscillator(voice.wave, voice.duty, note.seed);
    std::optional<OnePoleFilter> lowpass;
    std::optional<OnePoleFilter> highpass;
    std::optional<BiquadFilter> resonant;
    if (voice.lowpass) {
        lowpass.emplace(OnePoleFilter::Mode::Lowpass, sampleRate);
    }
    if (voice.highpass) {
        highpass.emplace(OnePoleFilter::Mode::Highpass, sampleRate);
    }
    if (voice.resonant) {
        resonant.emplace(*voice.resonant, voice.q, sampleRate);
    }

    const double level = voice.gain * note.velocity;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Step 0 always lands here, so each filter has its cutoff before its first Process call.
        if (i % kControlStep == 0) {
            if (lowpass) {
                lowpass->SetCutoff(Pitch::ToHz(voice.lowpass->At(t)));
            }
            if (highpass) {
                highpass->SetCutoff(Pitch::ToHz(voice.highpass->At(t)));
            }
            if (resonant) {
                resonant->SetCutoff(Pitch::ToHz(voice.resonantCutoff.At(t)));
            }
        }
        // Sweep, bend and vibrato are summed as note numbers, before the conversion to Hz.
        const double pitch = note.pitch.At(t) + voice.bend.At(t) + VibratoAt(voice.vibrato, t);
        double s = oscillator.Next(Pitch::ToHz(pitch), sampleRate);
        if (highpass) {
            s = highpass->Process(s);
        }
        if (lowpass) {
            s = lowpass->Process(s);
        }
        if (resonant) {
            s = resonant->Process(s);
        }
        out[i] = static_cast<float>(s * envelope.Level(t, note.hold) * level);
    }
    AddEcho(out, voice.echo, note.echoDelay, sampleRate);
    return out;
}

}  // namespace synth
