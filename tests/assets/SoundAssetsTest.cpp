#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/TextFile.h"
#include "engine/sound/OggInfo.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/WavFile.h"

namespace {

namespace fs = std::filesystem;

// Below this a sample is within a step or two of silence: no click at a sound's edges.
constexpr float kEdgeLevel = 0.002f;
constexpr float kPeakCeiling = 0.98f;
// -40 dBFS: a normalised sound this quiet overall would be inaudible at game volume.
constexpr double kRmsFloor = 0.01;
constexpr double kDcLimit = 0.01;

// The name finds the WAV and the recipe and also becomes the case's name, so it may hold only
// letters, digits and underscores. Both bounds are inclusive.
struct ExpectedSound {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const ExpectedSound& sound, std::ostream* out) { *out << sound.name; }

std::string SoundName(const testing::TestParamInfo<ExpectedSound>& sound) { return sound.param.name; }

fs::path WavPath(const std::string& name) { return fs::path(TIDY_SOUND_PCM) / (name + ".wav"); }

fs::path RecipePath(const std::string& name) { return fs::path(TIDY_SOUND_RECIPES) / (name + ".recipe"); }

// Finds the largest jump between neighbouring samples of one channel; with fewer than two frames
// it is 0.
float LargestStep(const synth::AudioBuffer& audio) {
    float largest = 0.0f;
    for (int c = 0; c < audio.Channels(); ++c) {
        for (std::size_t i = 1; i < audio.Frames(); ++i) {
            largest = std::max(largest, std::fabs(audio.At(i, c) - audio.At(i - 1, c)));
        }
    }
    return largest;
}

class BuiltSound : public testing::TestWithParam<ExpectedSound> {
protected:
    void SetUp() override {
        std::string error;
        audio = synth::WavFile::Read(WavPath(GetParam().name).string(), error);
        // A failed assertion in SetUp keeps the test body from running, so the tests may use audio
        // without looking.
        ASSERT_TRUE(audio.has_value()) << error;
        ASSERT_GT(audio->Frames(), 1u);
    }

    void ExpectCleanLevels() const {
        EXPECT_EQ(audio->SampleRate(), 44100);
        EXPECT_TRUE(audio->Channels() == 1 || audio->Channels() == 2);
        EXPECT_LT(audio->Peak(), kPeakCeiling);
        EXPECT_GT(audio->Rms(), kRmsFloor);
        for (int c = 0; c < audio->Channels(); ++c) {
            // Taken channel by channel, as opposite offsets left and right would cancel out in a
            // common mean.
            EXPECT_LT(std::fabs(audio->Mean(c)), kDcLimit) << "DC offset on channel " << c;
        }
        EXPECT_GE(audio->Seconds(), GetParam().minSeconds);
        EXPECT_LE(audio->Seconds(), GetParam().maxSeconds);
    }

    std::optional<synth::AudioBuffer> audio;
};

class SoundEffectTest : public BuiltSound {};
class MusicLoopTest : public BuiltSound {};

TEST_P(SoundEffectTest, IsLoudEnoughButNeverClips) { ExpectCleanLevels(); }

TEST_P(SoundEffectTest, StartsAndEndsInSilenceSoItCannotClick) {
    const std::size_t last = audio->Frames() - 1;
    for (int c = 0; c < audio->Channels(); ++c) {
        EXPECT_LT(std::fabs(audio->At(0, c)), kEdgeLevel) << "channel " << c;
        EXPECT_LT(std::fabs(audio->At(last, c)), kEdgeLevel) << "channel " << c;
    }
}

TEST_P(MusicLoopTest, IsLoudEnoughButNeverClips) { ExpectCleanLevels(); }

TEST_P(MusicLoopTest, WrapsWithoutASeam) {
    // Played end to end, the step from the last sample to the first is like any step inside.
    const float largest = LargestStep(*audio);
    const std::size_t last = audio->Frames() - 1;
    for (int c = 0; c < audio->Channels(); ++c) {
        // If the largest step inside is 0.1, a last sample of 0.05 and a first of -0.03 pass with
        // a step of 0.08.
        EXPECT_LE(std::fabs(audio->At(last, c) - audio->At(0, c)), largest) << "channel " << c;
    }
}

TEST_P(MusicLoopTest, LastsTheWholeBarsOfItsRecipe) {
    std::string text, error;
    ASSERT_TRUE(engine::TextFile::Read(RecipePath(GetParam().name), text, error)) << error;
    const synth::RecipeParser::Result parsed = synth::RecipeParser::Parse(text, GetParam().name);
    ASSERT_TRUE(parsed.recipe.has_value()) << parsed.error;
    EXPECT_TRUE(parsed.recipe->loop);
    // The renderer works out the length from the recipe, and the WAV must match it to the frame,
    // or the loop would drift off its beat.
    EXPECT_EQ(audio->Frames(), synth::Renderer::LoopFrames(*parsed.recipe));
}

// The clips of the game's sound manager, by the names its scene gives them.
INSTANTIATE_TEST_SUITE_P(Game, SoundEffectTest,
                         testing::Values(ExpectedSound{"ButtonClick", 0.03, 0.4}, ExpectedSound{"ToolClick", 0.02, 0.4},
                                         ExpectedSound{"TaskCompleted", 0.2, 1.5}, ExpectedSound{"Error", 0.1, 0.8},
                                         ExpectedSound{"CountdownTick", 0.02, 0.3},
                                         ExpectedSound{"LevelCleared", 1.5, 3.0},
                                         ExpectedSound{"LevelFailed", 1.0, 2.5}, ExpectedSound{"Popup", 0.05, 0.6},
                                         ExpectedSound{"Scrub", 0.3, 0.8}, ExpectedSound{"Landing", 0.05, 0.4},
                                         ExpectedSound{"Refused", 0.1, 0.5}, ExpectedSound{"Celebration", 0.5, 1.5}),
                         SoundName);
INSTANTIATE_TEST_SUITE_P(Game, MusicLoopTest,
                         testing::Values(ExpectedSound{"MenuMusic", 8.0, 16.0},
                                         ExpectedSound{"GameplayMusic", 8.0, 16.0}),
                         SoundName);

// What the player hears of a clip: its level in the file, times the volume its source in the sound
// manager plays it at. RMS is over the clip's whole length (a loop's: the whole loop), in dBFS.
struct PlayedLevel {
    double rmsDb = 0;
    double peakDb = 0;
};

double Decibels(double amplitude) { return 20.0 * std::log10(amplitude); }

// The sound manager's sources by the clip each plays, with their volume.
std::map<std::string, double> SourceVolumes() {
    std::string text, error;
    std::map<std::string, double> volumes;
    if (!engine::TextFile::Read(TIDY_SOUND_MANAGER, text, error)) {
        ADD_FAILURE() << error;
        return volumes;
    }
    const nlohmann::json manager = nlohmann::json::parse(text, nullptr, false);
    for (const nlohmann::json& child : manager.value("children", nlohmann::json::array())) {
        for (const nlohmann::json& component : child.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "AudioSource")
                volumes[component.value("clip", "")] = component.value("volume", 1.0);
        }
    }
    return volumes;
}

std::optional<PlayedLevel> Played(const std::string& clip, const std::map<std::string, double>& volumes) {
    std::string error;
    const auto audio = synth::WavFile::Read(WavPath(clip).string(), error);
    const auto volume = volumes.find(clip);
    if (!audio || volume == volumes.end()) {
        ADD_FAILURE() << clip << ": " << (audio ? "no source in the sound manager plays it" : error);
        return std::nullopt;
    }
    return PlayedLevel{Decibels(audio->Rms() * volume->second), Decibels(audio->Peak() * volume->second)};
}

// The room's feel sounds come over the gameplay music many times a minute: each must be heard above
// it (an RMS no more than kBelowMusic under the music's) but never stand out (no more than kAboveMusic
// over it, and no peak above the music's own loudest).
TEST(SoundLevelsTest, TheRoomsFeelSoundsSitInAWindowAroundTheMusic) {
    constexpr double kBelowMusic = 8.0;
    constexpr double kAboveMusic = 5.0;
    const std::map<std::string, double> volumes = SourceVolumes();
    const std::optional<PlayedLevel> music = Played("GameplayMusic", volumes);
    ASSERT_TRUE(music);
    for (const char* effect : {"Scrub", "Landing", "Refused", "Celebration"}) {
        const std::optional<PlayedLevel> level = Played(effect, volumes);
        if (!level) continue;
        const double overMusic = level->rmsDb - music->rmsDb;
        EXPECT_GE(overMusic, -kBelowMusic) << effect << " is lost under the music: RMS " << level->rmsDb << " dBFS";
        EXPECT_LE(overMusic, kAboveMusic) << effect << " stands out of the music: RMS " << level->rmsDb << " dBFS";
        EXPECT_LE(level->peakDb, music->peakDb)
            << effect << " peaks at " << level->peakDb << " dBFS, over the music's " << music->peakDb;
    }
}

// Every recipe reaches the game, and what the game loads holds the synthesiser's sound to the sample:
// an effect as the same WAV, music as Ogg Vorbis of the same length (the loop point depends on it).
TEST(SoundRecipesTest, EveryRecipeIsBuiltAndPlayedAtItsLength) {
    int count = 0;
    const char* assets = std::getenv("TIDY_ASSETS");
    ASSERT_NE(assets, nullptr) << "TIDY_ASSETS must point at the built assets";
    for (const auto& entry : fs::directory_iterator(TIDY_SOUND_RECIPES)) {
        if (entry.path().extension() != ".recipe") continue;
        ++count;
        const std::string name = entry.path().stem().string();
        std::string error;
        const auto pcm = synth::WavFile::Read(WavPath(name).string(), error);
        ASSERT_TRUE(pcm.has_value()) << error;
        const fs::path played = fs::path(assets) / "sound" / (name + ".ogg");
        if (!fs::exists(played)) {
            EXPECT_TRUE(fs::exists(fs::path(assets) / "sound" / (name + ".wav"))) << name << " is not in the assets";
            continue;
        }
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(engine::TextFile::ReadBytes(played, bytes, error)) << error;
        const std::optional<engine::OggInfo> info = engine::OggInfo::Parse(bytes.data(), bytes.size(), error);
        ASSERT_TRUE(info.has_value()) << played << ": " << error;
        EXPECT_EQ(info->frames, pcm->Frames()) << name;
        EXPECT_EQ(info->sampleRate, pcm->SampleRate()) << name;
        EXPECT_EQ(info->channels, pcm->Channels()) << name;
        EXPECT_LT(bytes.size() * 5, fs::file_size(WavPath(name))) << name << " is hardly smaller than its PCM";
    }
    EXPECT_GE(count, 14);
}

}  // namespace
