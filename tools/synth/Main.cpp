// tidysynth: renders one sound recipe into WAV or Ogg Vorbis files, or reports on WAV files.
//   tidysynth RECIPE OUTPUT...       each OUTPUT .wav or .ogg; exit 0, or 1 with one line on stderr
//                                    naming file, line and field
//   tidysynth --info FILE.wav...     peak, RMS, DC and edge levels, to check a sound by numbers
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/TextFile.h"
#include "tools/synth/OggFile.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/WavFile.h"

namespace {

// 1.0 is 0 dBFS and 0.5 about -6.02; -999 stands for silence, where the logarithm would be minus
// infinity.
double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -999.0; }

// Peak and RMS span the channels together, while dc, edge, wrap jump and largest step keep the
// worst channel, so an offset on one side is not averaged away.
int Info(const std::string& path) {
    std::string error;
    const auto audio = synth::WavFile::Read(path, error);
    if (!audio) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::size_t frames = audio->Frames();
    double dc = 0.0;
    double edge = 0.0;
    double wrapJump = 0.0;
    double largestStep = 0.0;
    for (int c = 0; c < audio->Channels(); ++c) {
        dc = std::max(dc, std::fabs(audio->Mean(c)));
        // frames - 1 would wrap round on an empty file, as the type is unsigned.
        if (frames > 0) {
            edge = std::max({edge, static_cast<double>(std::fabs(audio->At(0, c))),
                             static_cast<double>(std::fabs(audio->At(frames - 1, c)))});
            // The step a loop makes from its last sample back to its first. Beside largestStep it
            // shows whether the seam stands out: 0.3 in a sound whose steps stay below 0.05 is a
            // break in the wave.
            wrapJump = std::max(wrapJump, static_cast<double>(std::fabs(audio->At(frames - 1, c) - audio->At(0, c))));
        }
        for (std::size_t i = 1; i < frames; ++i) {
            largestStep = std::max(largestStep, static_cast<double>(std::fabs(audio->At(i, c) - audio->At(i - 1, c))));
        }
    }
    std::printf(
        "%s: %d ch, %.3f s, peak %.2f dBFS, rms %.2f dBFS, dc %.5f, edges %.5f, wrap jump %.5f (largest step %.5f)\n",
        path.c_str(), audio->Channels(), audio->Seconds(), Db(audio->Peak()), Db(audio->Rms()), dc, edge, wrapJump,
        largestStep);
    return 0;
}

// Vorbis quality for the music: well above what a phone speaker tells apart, a tenth of the PCM.
constexpr float kOggQuality = 0.4f;

// The size test comes first, since the subtraction would wrap for a text shorter than the ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Parses and renders once, then writes the same audio to each output. The first failure ends the
// run, and outputs written before it stay on disk.
int Render(const std::string& recipePath, const std::vector<std::string>& outPaths) {
    std::string text, unread;
    if (!engine::TextFile::Read(recipePath, text, unread)) {
        std::fprintf(stderr, "%s\n", unread.c_str());
        return 1;
    }
    const synth::RecipeParser::Result parsed = synth::RecipeParser::Parse(text, recipePath);
    if (!parsed.recipe) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 1;
    }
    const synth::Renderer::Result rendered = synth::Renderer::Render(*parsed.recipe);
    if (!rendered.error.empty()) {
        // A render error is not tied to one field, so the message names the header of the recipe's
        // kind and the recipe's line.
        const char* header = parsed.recipe->kind == synth::Recipe::Kind::Sound ? "[sound]" : "[music]";
        std::fprintf(stderr, "%s:%d: field '%s': %s\n", recipePath.c_str(), parsed.recipe->line, header,
                     rendered.error.c_str());
        return 1;
    }
    for (const std::string& outPath : outPaths) {
        std::string error;
        const bool written = EndsWith(outPath, ".ogg")
                                 ? synth::OggFile::Write(outPath, rendered.audio, kOggQuality, error)
                                 : synth::WavFile::Write(outPath, rendered.audio, error);
        if (!written) {
            std::fprintf(stderr, "%s: %s\n", recipePath.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--info") {
        int status = 0;
        for (int i = 2; i < argc; ++i) {
            // A file that fails doesn't stop the others; max keeps the 1 it returned.
            status = std::max(status, Info(argv[i]));
        }
        return status;
    }
    // A leading dash here means an unknown option or --info without files, which would otherwise
    // be opened as a recipe.
    if (argc < 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: tidysynth RECIPE OUTPUT.wav|OUTPUT.ogg...\n       tidysynth --info FILE.wav...\n");
        return 2;
    }
    return Render(argv[1], std::vector<std::string>(argv + 2, argv + argc));
}
