#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundSettings.h"

using namespace engine;

namespace {

struct SoundTest : ::testing::Test {
    GameFixture game;
    SoundManager* Manager() {
        CreateStartupObjects();
        game.Frames(1);  // the manager's start
        return SoundManager::Instance();
    }
    static std::vector<AudioSource*> Sources(SoundManager& m) {
        std::vector<AudioSource*> out;
        for (const auto& c : m.object().Children()) out.push_back(c->Get<AudioSource>());
        return out;
    }
};

TEST_F(SoundTest, FirstLaunchSwitchesSoundOnAndStartsTheMusic) {
    SoundManager* m = Manager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(PreferenceStore::Current().GetInt("SoundOn", -1), 1);
    EXPECT_EQ(SoundManager::soundOn, 1);
    for (AudioSource* s : Sources(*m)) EXPECT_FALSE(s->Mute());
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());
    EXPECT_TRUE(m->object().IsPersistent());
    EXPECT_FALSE(Screen::SleepAllowed());
}

TEST_F(SoundTest, StoredSoundOffMutesEverySourceMusicIncluded) {
    PreferenceStore::Current().SetInt("SoundOn", 0);
    SoundManager* m = Manager();
    EXPECT_EQ(SoundManager::soundOn, 0);
    for (AudioSource* s : Sources(*m)) EXPECT_TRUE(s->Mute());
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());  // started, but silent
    m->Play_ButtonClick();
    EXPECT_FALSE(m->buttonClick->IsPlaying());  // effects check the switch
    m->SetSound(true);
    EXPECT_EQ(SoundManager::soundOn, 1);
    for (AudioSource* s : Sources(*m)) EXPECT_FALSE(s->Mute());
}

TEST_F(SoundTest, ToolClickDoesNotRestartButButtonClickAndCountdownDo) {
    SoundManager* m = Manager();
    m->Play_ToolClick();
    game.Frames(1);
    const float toolTime = m->toolClick->Time();
    EXPECT_GT(toolTime, 0.0f);
    m->Play_ToolClick();
    EXPECT_GE(m->toolClick->Time(), toolTime);
    m->Play_ButtonClick();
    game.Frames(1);
    m->Play_ButtonClick();
    EXPECT_EQ(m->buttonClick->Time(), 0.0f);
    m->Play_TimeCountdown();
    game.Frames(1);
    m->Play_TimeCountdown();
    EXPECT_EQ(m->timeCountdown->Time(), 0.0f);
    m->Stop_TimeCountdown();
    EXPECT_FALSE(m->timeCountdown->IsPlaying());
}

TEST_F(SoundTest, PopupSoundsAfterItsDelayAndIsDroppedWhileSoundIsOff) {
    SoundManager* m = Manager();
    m->Play_PopUp(0.4f);
    game.Frames(23);  // 0.383 s
    EXPECT_FALSE(m->popup->IsPlaying());
    game.Frames(2);
    EXPECT_TRUE(m->popup->IsPlaying());
    m->popup->Stop();
    SoundManager::soundOn = 0;
    m->Play_PopUp(0.05f);
    SoundManager::soundOn = 1;  // switched back on before the delay ends: still dropped
    game.Frames(10);
    EXPECT_FALSE(m->popup->IsPlaying());
}

TEST_F(SoundTest, FadeOutStepsTheVolumeDownThenStopsAndRestoresIt) {
    SoundManager* m = Manager();
    m->gameplayMusic->SetVolume(0.02f);
    m->Stop_GameplayMusic();
    game.Frames(3);
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());
    game.Frames(3);
    EXPECT_FALSE(m->gameplayMusic->IsPlaying());
    EXPECT_FLOAT_EQ(m->gameplayMusic->Volume(), 0.02f);
    // Already silent: stopped at once, volume untouched.
    m->gameplayMusic->Play();
    m->gameplayMusic->SetVolume(0);
    m->StartSequence("FadeOut", m->FadeOut(m->gameplayMusic, 0.005f));
    EXPECT_FALSE(m->gameplayMusic->IsPlaying());
    EXPECT_EQ(m->gameplayMusic->Volume(), 0.0f);
}

TEST_F(SoundTest, SettingsTogglesFlipAndStoreTheSwitchesWithoutMuting) {
    SoundManager* m = Manager();
    Object* panel = Object::Create("SettingsPanel");
    auto* settings = panel->AddBehaviour<SoundSettings>();
    for (const char* mark : {"SoundOnOff", "MusicOnOff"}) Object::Create(mark, panel)->AddBehaviour<Image>()->SetEnabled(false);
    settings->InitialiseSoundSettings();
    // "SoundOn" is stored by the manager's first start, "MusicOn" never was: music reads as off.
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(panel->FindChild("MusicOnOff")->Get<Image>()->Enabled());
    EXPECT_FALSE(panel->FindChild("SoundOnOff")->Get<Image>()->Enabled());
    settings->SoundOnOff();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(PreferenceStore::Current().GetInt("SoundOn", -1), 0);
    EXPECT_EQ(PreferenceStore::Current().GetInt("MusicOn", -1), 0);
    EXPECT_TRUE(panel->FindChild("SoundOnOff")->Get<Image>()->Enabled());
    EXPECT_FALSE(m->gameplayMusic->Mute());  // the toggle only changes what later operations do
    settings->MusicOnOff();
    EXPECT_EQ(SoundManager::musicOn, 1);
    EXPECT_FALSE(panel->FindChild("MusicOnOff")->Get<Image>()->Enabled());
}

}  // namespace
