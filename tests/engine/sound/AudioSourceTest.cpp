/*
 * Tests the sound source's playing state without a sound device, by stepping the world and asking
 * whether the source still plays and where in its clip it is. Clip time advances with game time,
 * so time scale, app pause and the source's own pause all show up as a number of steps. The later
 * tests cover clip loading, its sharing and fault lines, and setting the source's fields through
 * the class registry as scene files do.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/RegisterSoundClasses.h"
#include "tests/engine/sound/SoundAssets.h"
#include "tests/support/FieldRecorder.h"

namespace engine {
namespace {

// Thirty steps make the 0.5 s of the default clip, so the tests probe its end with 29 steps and
// then one more.
constexpr float kStep = 1.0f / 60;

// The silent mixer: no device is opened, so sources keep clip time in game time.
class AudioSourceTest : public ::testing::Test {
protected:
    // The order matters: the mixer is opened silent before a source exists, and the clip's file is
    // written before it is loaded. The clip lasts 4000 frames / 8000 per second = 0.5 s.
    AudioSourceTest() {
        RegisterSoundClasses();
        Mixer::Open(true);
        assets.Sound("ButtonClick", MakeWav({.sampleRate = 8000, .frames = 4000}));  // 0.5 s
        source = Object::Create("ButtonClick")->AddBehaviour<AudioSource>();
        source->SetClip(AudioClips::Load("ButtonClick"));
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }

    SoundAssets assets;
    World world;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysUntilTheClipsLengthHasPassedInGameTime) {
    ASSERT_TRUE(source->Clip());
    EXPECT_FLOAT_EQ(source->Clip()->Length(), 0.5f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Steps(29);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 29 * kStep, 1e-5f);
    Steps(1);  // 0.5 s
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, GameTimeRulesNotFrames) {
    source->Play();
    // At half speed a step adds 1/120 s of game time: 59 steps reach about 0.49 s and the 60th
    // reaches 0.5 s.
    Time::SetTimeScale(0.5f);
    Steps(59);
    EXPECT_TRUE(source->IsPlaying());
    Steps(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AppPauseHoldsTheSoundAndTheMixer) {
    source->Play();
    Steps(10);
    world.SetAppPaused(true);
    EXPECT_TRUE(Mixer::Paused());
    // Ten seconds of steps that must add nothing: 10 steps before the pause and 19 after make 29,
    // and the next one ends the clip.
    Steps(600);
    EXPECT_TRUE(source->IsPlaying());
    world.SetAppPaused(false);
    EXPECT_FALSE(Mixer::Paused());
    Steps(19);
    EXPECT_TRUE(source->IsPlaying());
    Steps(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->SetLoop(true);
    source->Play();
    Steps(45);  // 0.75 s: a quarter of a second into the second pass
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 1e-4f);
    // Another 10 s, or twenty more passes through the clip.
    Steps(600);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, PlayAgainStartsOverAndStopEndsAtOnce) {
    source->Play();
    Steps(24);
    source->Play();
    Steps(24);  // 0.8 s after the first start, 0.4 after the second
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // A step after Stop must not bring the source back, although its second start had 0.1 s left
    // to run.
    Steps(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceUntilUnPause) {
    source->Play();
    Steps(12);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Two seconds, four times the clip's length, so a pause that let time run on would have ended
    // it. The 12 steps before and 18 after make up the full 30.
    Steps(120);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 12 * kStep, 1e-5f);
    Steps(18);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeDoNotChangeWhetherItPlays) {
    source->SetMute(true);
    // Volume is clamped to the range 0 to 1 when it is set, so 1.5 reads back as 1 and -0.5 as 0.
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 1);
    source->SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 0);
    source->Play();
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->DeviceVolume(), -1);  // no device, no channel
    Steps(30);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
    assets.Sound("Error", MakeWav({.sampleRate = 8000, .frames = 8000}));
    source->Play();
    source->SetClip(AudioClips::Load("Error"));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    // The new clip lasts 8000 / 8000 = 1 s, so it still plays after 59 steps; the old one would
    // have ended at 30.
    Steps(59);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeStartsOnActivation) {
    source->SetPlayOnAwake(true);
    source->Play();
    source->object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Steps spent inactive do not start the sound; only the activation that follows does, and it
    // then ends after one clip length.
    Steps(60);
    source->object().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    Steps(30);
    EXPECT_FALSE(source->IsPlaying());
}

// A sound that cannot be used is one line, naming the file and what is wrong with it as what it is:
// missing as either kind, or refused by the reader of the kind it starts as.
TEST_F(AudioSourceTest, ClipsAreSharedAndOneThatCannotBeUsedIsOneLineNamingItsFault) {
    EXPECT_EQ(AudioClips::Load("ButtonClick"), source->Clip());
    assets.Sound("Broken", {'n', 'o', 'p', 'e'});
    assets.Sound("Noise", {0x3d, 0x91, 0x07, 0xee, 0x52, 0x18, 0xa4, 0x6b}, ".ogg");
    assets.Sound("NotVorbis", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, ".ogg");
    assets.Sound("ShortWav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    // The path without its extension, because the line for a missing sound names both the .ogg and
    // the .wav that were looked for.
    const std::string stem = (std::filesystem::path(assets.FileOf("Missing")).replace_extension()).string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Missing", "sound 'Missing' is missing: neither " + stem + ".ogg nor .wav exists"},
        {"Broken", assets.FileOf("Broken") + ": neither a WAV nor an Ogg Vorbis file"},
        {"Noise", assets.FileOf("Noise", ".ogg") + ": neither a WAV nor an Ogg Vorbis file"},
        {"NotVorbis", assets.FileOf("NotVorbis", ".ogg") + ": not an Ogg stream"},
        {"ShortWav", assets.FileOf("ShortWav") + ": it has no fmt chunk"},
    };
    for (const auto& [sound, says] : cases) {
        // Capture restarts for each sound, so the count below covers its two loads alone: the
        // first reports the fault and the second must stay silent.
        Log::StartCapture();
        EXPECT_FALSE(AudioClips::Load(sound));
        EXPECT_FALSE(AudioClips::Load(sound));
        const std::vector<std::string> lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u) << sound;
        EXPECT_NE(lines[0].find(says), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("RIFF/WAVE"), std::string::npos) << lines[0];
    }
}

TEST_F(AudioSourceTest, SceneFilesNameTheClipByResourcePath) {
    const ClassDescriptor* d = ClassRegistry::Find("AudioSource");
    ASSERT_TRUE(d);
    auto made = ClassRegistry::Create("AudioSource");
    FieldRecorder ctx;
    // A field is set through a function found by name, which takes the object, the JSON value and
    // a context. It returns false on a bad value and leaves the reason in the context's errors.
    ASSERT_TRUE((*d->FindField("clip"))(*made, "ButtonClick", ctx));
    ASSERT_TRUE((*d->FindField("loop"))(*made, true, ctx));
    // The cast holds because the registry made this object under the name AudioSource.
    auto& read = static_cast<AudioSource&>(*made);
    EXPECT_EQ(read.Clip(), source->Clip());
    EXPECT_TRUE(read.Loop());
    EXPECT_FALSE((*d->FindField("clip"))(*made, "Nowhere", ctx));
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("clip: sound 'Nowhere' is missing"), std::string::npos) << ctx.errors[0];
}

}  // namespace
}  // namespace engine
