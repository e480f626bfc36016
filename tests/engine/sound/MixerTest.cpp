#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/sound/AudioSource.h"
#include "engine/sound/Mixer.h"
#include "tests/engine/sound/SoundAssets.h"
#include "tools/synth/OggFile.h"

namespace engine {
namespace {

TEST(MixerSilentTest, HeadlessOpensNoDevice) {
    EXPECT_FALSE(Mixer::Open(true));
    EXPECT_FALSE(Mixer::HasDevice());
    EXPECT_EQ(Mixer::AcquireChannel(), -1);
}

// Without a sound card (as on most test machines) the failure is our one line, with none of
// libasound's own before it; a machine with a card has nothing to show here.
TEST(MixerWithoutASoundCard, SaysSoInOneLineOfItsOwn) {
    const char* chosen = getenv("SDL_AUDIODRIVER");
    const std::string saved = chosen ? chosen : "";
    unsetenv("SDL_AUDIODRIVER");
    ::testing::internal::CaptureStderr();
    const bool opened = Mixer::Open(false);
    const std::string said = ::testing::internal::GetCapturedStderr();
    Mixer::Close();
    if (chosen) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    if (opened) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    EXPECT_EQ(said.rfind("warning: audio: no sound device could be opened (", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// A real SDL2_mixer device on SDL's dummy audio driver: the same code as in a window, with no
// sound card needed. Only what holds at once after a call is checked, never how long sound lasts.
class MixerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!Mixer::Open(false)) GTEST_SKIP() << "SDL has no dummy audio driver here";
        assets.Sound("Music", MakeWav({.channels = 2, .sampleRate = 22050, .frames = 22050 * 4}));
        source = Object::Create("Music")->AddBehaviour<AudioSource>();
        source->SetClip(AudioClips::Load("Music"));
    }
    void TearDown() override {
        source = nullptr;
        Mixer::Close();
    }

    SoundAssets assets;
    World world;
    AudioSource* source = nullptr;
};

TEST_F(MixerDeviceTest, SourcePlaysOnAChannelWithItsVolume) {
    ASSERT_TRUE(source->Clip());
    EXPECT_FLOAT_EQ(source->Clip()->Length(), 4.0f);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->DeviceVolume(), 64);
    source->SetMute(true);
    EXPECT_EQ(source->DeviceVolume(), 0);
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    EXPECT_EQ(source->DeviceVolume(), 64);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MixerDeviceTest, AppPauseHoldsEveryChannelButKeepsASourcesOwnPause) {
    auto* other = Object::Create("Other")->AddBehaviour<AudioSource>();
    other->SetClip(source->Clip());
    other->SetLoop(true);
    source->SetLoop(true);
    source->Play();
    other->Play();
    other->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    Mixer::SetPaused(true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    Mixer::SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(source->IsPlaying());
    other->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

// The device opens after the first frame: the music, begun silently, goes on on the device; a
// one-shot effect begun before it stays silent rather than start late.
TEST_F(MixerDeviceTest, OpeningLateMovesLoopingSourcesOntoTheDevice) {
    Mixer::Close();
    auto* effect = Object::Create("Effect")->AddBehaviour<AudioSource>();
    effect->SetClip(source->Clip());
    source->SetLoop(true);
    source->Play();
    effect->Play();
    EXPECT_EQ(source->DeviceVolume(), -1);
    ASSERT_TRUE(Mixer::Open(false));
    EXPECT_EQ(source->DeviceVolume(), 128);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(effect->DeviceVolume(), -1);
    EXPECT_TRUE(effect->IsPlaying());  // still keeping its time
}

TEST_F(MixerDeviceTest, ClosingTheDeviceLeavesSourcesKeepingTimeSilently) {
    source->Play();
    EXPECT_EQ(source->DeviceVolume(), 128);
    Mixer::Close();
    // The sound was cut with the device; its clip time goes on in game time.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->DeviceVolume(), -1);
    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

// The music as the game has it: a looping Ogg Vorbis clip, streamed from its file on the mixer's
// one music stream rather than decoded whole when it starts.
class MixerMusicTest : public MixerDeviceTest {
protected:
    void SetUp() override {
        MixerDeviceTest::SetUp();
        if (IsSkipped()) return;
        synth::AudioBuffer tone(2, 44100 * 2);
        for (std::size_t i = 0; i < tone.Frames(); ++i) tone.At(i, 0) = tone.At(i, 1) = (i / 50) % 2 ? 0.2f : -0.2f;
        std::string error;
        ASSERT_TRUE(synth::OggFile::Write(assets.FileOf("Loop", ".ogg"), tone, 0.2f, error)) << error;
        music = Object::Create("Loop")->AddBehaviour<AudioSource>();
        music->SetClip(AudioClips::Load("Loop"));
        ASSERT_TRUE(music->Clip());
        music->SetLoop(true);
    }

    AudioSource* music = nullptr;
};

TEST_F(MixerMusicTest, LoopingOggStreamsWithItsVolumeAndNoChannel) {
    music->SetVolume(0.5f);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(music->DeviceVolume(), 64);
    music->SetMute(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    music->SetMute(false);
    Mixer::SetDucked(true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 16);
    Mixer::SetDucked(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerMusicTest, AppPauseHoldsTheStreamButKeepsTheSourcesOwnPause) {
    music->Play();
    Mixer::SetPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Mixer::SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    music->Pause();
    Mixer::SetPaused(true);
    Mixer::SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    music->UnPause();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_TRUE(music->IsPlaying());
}

// One stream: a second looping Ogg clip plays decoded on a channel, and the stream is free again
// once its holder stops or goes.
TEST_F(MixerMusicTest, ASecondLoopWhileTheStreamIsHeldPlaysOnAChannel) {
    auto* second = Object::Create("Second")->AddBehaviour<AudioSource>();
    second->SetClip(music->Clip());
    second->SetLoop(true);
    music->Play();
    second->Play();
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);
    music->Stop();
    second->Play();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());
}

// The device opens after the first frame: the music begun silently goes on on the stream, and a
// device closed under it leaves it keeping time silently.
TEST_F(MixerMusicTest, OpeningLateStreamsTheMusicAndClosingLeavesItKeepingTime) {
    Mixer::Close();
    music->Play();
    EXPECT_EQ(music->DeviceVolume(), -1);
    ASSERT_TRUE(Mixer::Open(false));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(music->DeviceVolume(), 128);
    Mixer::Close();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->DeviceVolume(), -1);
}

}  // namespace
}  // namespace engine
