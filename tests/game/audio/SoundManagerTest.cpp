/*
 * Runs the sound manager and the settings panel in the headless game and checks which sources
 * play, which are muted and what is stored. The manager takes the stored switches at its start, so
 * a test writes "SoundOn" or "MusicOn" before calling Manager() and changes the switches through
 * the manager, its statics or the panel afterwards. Playback and delays advance only when frames
 * are stepped, so a check made right after a call sees its immediate effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Sprites.h"
#include "engine/sound/AudioSource.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundSettings.h"
#include "game/navigation/IntroLoading.h"
#include "game/room/RoomScene.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// A new game is built for each test, so switches stored by one don't reach the next.
struct SoundTest : ::testing::Test {
    GameFixture game;
    SoundManager* Manager() {
        IntroLoading::CreateStartupObjects();
        game.Frames(1);  // the manager's start
        return SoundManager::Instance();
    }
    static std::vector<AudioSource*> Sources(SoundManager& m) {
        std::vector<AudioSource*> out;
        // Each child of the manager must carry an AudioSource: a missing one would go in as null,
        // and the callers dereference the entries unchecked.
        for (const auto& c : m.object().Children()) out.push_back(c->Get<AudioSource>());
        return out;
    }
};

TEST_F(SoundTest, FirstLaunchSwitchesSoundOnAndStartsTheMusic) {
    SoundManager* m = Manager();
    ASSERT_NE(m, nullptr);
    // The default of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(PreferenceStore::Current().GetInt("SoundOn", -1), 1);
    EXPECT_EQ(SoundManager::soundOn, 1);
    for (AudioSource* s : Sources(*m)) EXPECT_FALSE(s->Mute());
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());
    EXPECT_TRUE(m->object().IsPersistent());
    EXPECT_FALSE(Screen::SleepAllowed());
}

TEST_F(SoundTest, StoredSoundOffMutesEverySourceMusicIncluded) {
    // Has to be stored before Manager(), whose frame is when the manager reads it.
    PreferenceStore::Current().SetInt("SoundOn", 0);
    SoundManager* m = Manager();
    EXPECT_EQ(SoundManager::soundOn, 0);
    for (AudioSource* s : Sources(*m)) EXPECT_TRUE(s->Mute());
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());  // started, but silent
    m->Play_ButtonClick();
    EXPECT_FALSE(m->buttonClick->IsPlaying());  // effects check the switch
    // The music was running muted, so lifting the mute is enough to hear it, with no new start.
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
    // No frame is stepped before the check, so a restart would show as a time of 0, as it does for
    // the button click below.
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
    // The delay of 0.4 s is 24 frames long: 23 stay short of it, and the two more make 25, just
    // past it.
    game.Frames(23);  // 0.383 s
    EXPECT_FALSE(m->popup->IsPlaying());
    game.Frames(2);
    EXPECT_TRUE(m->popup->IsPlaying());
    m->popup->Stop();
    SoundManager::soundOn = 0;
    // The switch is read when the sound is asked for, not when the delay ends.
    m->Play_PopUp(0.05f);
    SoundManager::soundOn = 1;  // switched back on before the delay ends: still dropped
    game.Frames(10);
    EXPECT_FALSE(m->popup->IsPlaying());
}

TEST_F(SoundTest, FadeOutStepsTheVolumeDownThenStopsAndRestoresIt) {
    SoundManager* m = Manager();
    // A low start keeps the fade short: still playing after three frames, stopped by the sixth.
    m->gameplayMusic->SetVolume(0.02f);
    m->Stop_GameplayMusic();
    game.Frames(3);
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());
    game.Frames(3);
    EXPECT_FALSE(m->gameplayMusic->IsPlaying());
    // The volume is put back after the stop; otherwise the next Play would be silent.
    EXPECT_FLOAT_EQ(m->gameplayMusic->Volume(), 0.02f);
    // Already silent: stopped at once, volume untouched.
    m->gameplayMusic->Play();
    m->gameplayMusic->SetVolume(0);
    // Checked with no frame in between, so the sequence must do its first part as soon as it is
    // started.
    m->StartSequence("FadeOut", m->FadeOut(m->gameplayMusic, 0.005f));
    EXPECT_FALSE(m->gameplayMusic->IsPlaying());
    EXPECT_EQ(m->gameplayMusic->Volume(), 0.0f);
}

// A bare panel with the two marks the settings switch. It needs a running world, and panel must
// stay declared before settings, whose initialiser uses it.
struct SettingsPanel {
    Object* panel = Object::Create("SettingsPanel");
    SoundSettings* settings = panel->AddBehaviour<SoundSettings>();
    SettingsPanel() {
        // The marks start hidden, so one that is shown was switched on by the settings.
        for (const char* mark : {"SoundOnOff", "MusicOnOff"})
            Object::Create(mark, panel)->AddBehaviour<Image>()->SetEnabled(false);
    }
    // A mark stands for "off": it is shown while its switch is 0.
    bool MarkShown(const char* mark) const { return panel->FindChild(mark)->Get<Image>()->Enabled(); }
};

TEST_F(SoundTest, TheEffectsToggleStoresBothSwitchesAndKeepsTheMusic) {
    SoundManager* m = Manager();
    SettingsPanel p;
    p.settings->InitialiseSoundSettings();
    // "SoundOn" is stored by the manager's first start, "MusicOn" never was: the music plays, so it reads on.
    EXPECT_EQ(SoundManager::musicOn, 1);
    EXPECT_FALSE(p.MarkShown("MusicOnOff"));
    EXPECT_FALSE(p.MarkShown("SoundOnOff"));
    p.settings->SoundOnOff();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(PreferenceStore::Current().GetInt("SoundOn", -1), 0);
    // Toggling the effects writes the music switch too, with the value it already had.
    EXPECT_EQ(PreferenceStore::Current().GetInt("MusicOn", -1), 1);
    EXPECT_TRUE(p.MarkShown("SoundOnOff"));
    EXPECT_FALSE(m->gameplayMusic->Mute());
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());
    m->Play_ButtonClick();
    EXPECT_FALSE(m->buttonClick->IsPlaying());
}

TEST_F(SoundTest, TheMusicToggleSilencesTheMusicAndKeepsTheEffects) {
    SoundManager* m = Manager();
    SettingsPanel p;
    p.settings->InitialiseSoundSettings();
    p.settings->MusicOnOff();
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(p.MarkShown("MusicOnOff"));
    // Switching the music off stops it, unlike the stored sound switch, which leaves it playing
    // muted.
    EXPECT_FALSE(m->gameplayMusic->IsPlaying());
    m->Play_ButtonClick();
    EXPECT_TRUE(m->buttonClick->IsPlaying());
    p.settings->MusicOnOff();
    EXPECT_FALSE(p.MarkShown("MusicOnOff"));
    EXPECT_TRUE(m->gameplayMusic->IsPlaying());
}

TEST_F(SoundTest, TheMusicSwitchHoldsAcrossLaunches) {
    PreferenceStore::Current().SetInt("SoundOn", 1);
    PreferenceStore::Current().SetInt("MusicOn", 0);
    SoundManager* m = Manager();
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_FALSE(m->gameplayMusic->IsPlaying());
}

// The room's sound button reads the switch in its first frame, the frame the manager starts in.
TEST(SoundManagerStart, ComesBeforeTheFirstSceneReadsTheSwitch) {
    GameFixture game;
    PreferenceStore::Current().SetInt("SoundOn", 0);
    PreferenceStore::Current().SetInt("TUTORIAL", 1);
    ASSERT_TRUE(game.Start("Room"));
    // A single frame holds both the manager's start and the room's first look at the switch. If
    // the room came first, it would not yet see the stored 0 and would show the wrong icon.
    game.Frames(1);
    const RoomScene& room = *World::Current().Find("Main Camera")->Get<RoomScene>();
    ASSERT_TRUE(room.BtnSoundIcon);
    EXPECT_EQ(room.BtnSoundIcon->GetSprite(), Sprites::Load("UI/Icons/SoundOff"));
}

}  // namespace
