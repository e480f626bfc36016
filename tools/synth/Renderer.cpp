#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/synth/VoiceRenderer.h"

namespace synth {

namespace {

constexpr int kRate = AudioBuffer::kSampleRate;
// Below this a sound's DC filter leaves the content alone and still settles within a few tens of ms.
constexpr double kDcCutoffHz = 20.0;

// Equal-power pan, scaled so a centred voice keeps unit gain on both sides.
void PanGains(double pan, int channels, double& left, double& right) {
    if (channels == 1) {
        left = right = 1.0;
        return;
    }
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = std::cos(angle) * std::numbers::sqrt2;
    right = std::sin(angle) * std::numbers::sqrt2;
}

enum class Edge { Grow, Wrap };

// Adds `voice` into `audio` from `start`. Past the end the buffer either grows (a sound, a jingle) or
// the samples come round to the start (a loop).
void MixIn(AudioBuffer& audio, const std::vector<float>& voice, std::size_t start, double pan, Edge edge) {
    double left = 1.0;
    double right = 1.0;
    PanGains(pan, audio.Channels(), left, right);
    const std::size_t frames = audio.Frames();
    if (edge == Edge::Grow && start + voice.size() > frames) {
        audio.Resize(start + voice.size());
    }
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::size_t frame = start + i;
        if (edge == Edge::Wrap) {
            frame %= frames;
        }
        audio.At(frame, 0) += static_cast<float>(voice[i] * left);
        if (audio.Channels() == 2) {
            audio.At(frame, 1) += static_cast<float>(voice[i] * right);
        }
    }
}

std::uint32_t Seed(std::size_t a, std::size_t b, std::size_t c) {
    auto h = static_cast<std::uint32_t>(2166136261u);
    for (std::size_t v : {a, b, c}) {
        h = (h ^ static_cast<std::uint32_t>(v)) * 16777619u;
    }
    return h;
}

void RemoveDc(AudioBuffer& audio) {
    const double r = std::exp(-2.0 * std::numbers::pi * kDcCutoffHz / kRate);
    for (int c = 0; c < audio.Channels(); ++c) {
        double x1 = 0.0;
        double y1 = 0.0;
        for (std::size_t i = 0; i < audio.Frames(); ++i) {
            const double x = audio.At(i, c);
            y1 = x - x1 + r * y1;
            x1 = x;
            audio.At(i, c) = static_cast<float>(y1);
        }
    }
}

void SubtractMean(AudioBuffer& audio) {
    for (int c = 0; c < audio.Channels(); ++c) {
        const auto mean = static_cast<float>(audio.Mean(c));
        for (std::size_t i = 0; i < audio.Frames(); ++i) {
            audio.At(i, c) -= mean;
        }
    }
}

// Raised-cosine ramps at both ends, so the first and last samples are exactly zero.
void FadeEnds(AudioBuffer& audio, double seconds) {
    const std::size_t frames = audio.Frames();
    const std::size_t ramp = std::min(frames / 2, static_cast<std::size_t>(std::lround(seconds * kRate)) + 1);
    for (std::size_t i = 0; i < ramp; ++i) {
        const auto g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / ramp));
        for (int c = 0; c < audio.Channels(); ++c) {
            audio.At(i, c) *= g;
            audio.At(frames - 1 - i, c) *= g;
        }
    }
}

}  // namespace

Renderer::Result Renderer::Render(const Recipe& recipe) {
    return recipe.kind == Recipe::Kind::Sound ? RenderSound(recipe) : RenderMusic(recipe);
}

std::size_t Renderer::LoopFrames(const Recipe& recipe) {
    const double seconds = recipe.bars * recipe.beatsPerBar * 60.0 / recipe.tempo;
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

Renderer::Result Renderer::RenderSound(const Recipe& recipe) {
    Result result{AudioBuffer(recipe.channels, static_cast<std::size_t>(std::lround(recipe.minLength * kRate))), ""};
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const Layer& layer = recipe.layers[i];
        const Adsr& adsr = layer.voice.adsr;
        Note note;
        note.pitch = layer.pitch;
        note.hold = layer.hold.value_or(std::max(adsr.attack, Envelope::kMinAttack) + adsr.decay);
        note.echoDelay = layer.voice.echo.delay;
        note.seed = Seed(i, 0, 0);
        const auto start = static_cast<std::size_t>(std::lround(layer.at * kRate));
        MixIn(result.audio, VoiceRenderer::Render(layer.voice, note, kRate), start, layer.voice.pan, Edge::Grow);
    }
    Finish(result, recipe);
    return result;
}

Renderer::Result Renderer::RenderMusic(const Recipe& recipe) {
    const double secondsPerBeat = 60.0 / recipe.tempo;
    const std::size_t frames = LoopFrames(recipe);
    const double loopBeats = static_cast<double>(recipe.bars * recipe.beatsPerBar);
    Result result{AudioBuffer(recipe.channels, frames), ""};

    for (std::size_t t = 0; t < recipe.tracks.size(); ++t) {
        const Track& track = recipe.tracks[t];
        const Instrument& instrument = recipe.instruments[static_cast<std::size_t>(track.instrumentIndex)];
        Voice voice = instrument.voice;
        voice.gain *= track.gain;
        const double pan = std::clamp(voice.pan + track.pan, -1.0, 1.0);
        const double echoDelay = voice.echo.inBeats ? voice.echo.delay * secondsPerBeat : voice.echo.delay;
        const auto repeats = static_cast<std::size_t>(std::lround(loopBeats / track.lengthBeats));
        for (std::size_t r = 0; r < repeats; ++r) {
            for (std::size_t e = 0; e < track.events.size(); ++e) {
                const NoteEvent& event = track.events[e];
                const double beat = static_cast<double>(r) * track.lengthBeats + event.beat;
                const auto start = static_cast<std::size_t>(std::lround(beat * secondsPerBeat * kRate)) % frames;
                const std::vector<double> pitches =
                    event.notes.empty() ? std::vector<double>{instrument.pitch} : event.notes;
                for (std::size_t n = 0; n < pitches.size(); ++n) {
                    Note note;
                    note.pitch = {pitches[n], pitches[n], 0.0};
                    note.hold = event.beats * secondsPerBeat * instrument.gate;
                    note.velocity = event.velocity;
                    note.echoDelay = echoDelay;
                    // Every hit of a track gets the same noise, as a sampled drum would: it also keeps
                    // a pattern written out twice sounding exactly like the pattern repeated.
                    note.seed = Seed(t, n, 1);
                    MixIn(result.audio, VoiceRenderer::Render(voice, note, kRate), start, pan,
                          recipe.loop ? Edge::Wrap : Edge::Grow);
                }
            }
        }
    }
    Finish(result, recipe);
    return result;
}

void Renderer::Finish(Result& result, const Recipe& recipe) {
    if (recipe.kind == Recipe::Kind::Music && recipe.loop) {
        // A constant shift keeps the loop seamless, where a DC filter would not.
        SubtractMean(result.audio);
    } else {
        // A little room after the last note for the DC filter to settle and the fade to land in.
        result.audio.Resize(result.audio.Frames() +
                            static_cast<std::size_t>(std::lround((recipe.fade + 0.01) * kRate)));
        RemoveDc(result.audio);
        FadeEnds(result.audio, recipe.fade);
    }
    result.error = Normalise(result.audio, recipe.peakDb);
}

std::string Renderer::Normalise(AudioBuffer& audio, double peakDb) {
    const float peak = audio.Peak();
    if (!(peak > 1e-6f)) {
        return "renders only silence";
    }
    const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : audio.Samples()) {
        s *= scale;
    }
    return "";
}

}  // namespace synth
