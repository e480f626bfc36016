#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/navigation/ButtonControll.h"
#include "game/state/GameData.h"
#include "tests/game/navigation/PlayingScreens.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// A menu button as the screens have it: image, button, press feedback and its animator.
struct MenuButton : ::testing::Test {
    GameFixture game;
    Object* o = nullptr;
    Button* button = nullptr;
    ButtonControll* feedback = nullptr;
    Animator* anim = nullptr;
    const PointerEvent event{};

    void SetUp() override {
        Object* canvas = Object::Create("Canvas");
        canvas->AddBehaviour<Canvas>();
        o = Object::Create("btn", canvas);
        o->AddBehaviour<RectTransform>();
        o->AddBehaviour<Image>();
        button = o->AddBehaviour<Button>();
        feedback = o->AddBehaviour<ButtonControll>();
        anim = o->AddBehaviour<Animator>();
        anim->SetController("UI/ButtonPress");
        game.Frames(1);
    }
    bool PressedLook() const { return anim->GetBool("bPointerIn"); }
};

TEST_F(MenuButton, WithoutChangeInteractableAButtonThatCannotBeUsedPlaysNothing) {
    feedback->changeInteractable = false;
    button->SetInteractable(false);
    feedback->OnPointerDown(event);
    EXPECT_FALSE(PressedLook());
    EXPECT_FALSE(feedback->bPointerIn);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(MenuButton, SlidingOffCancelsThePressAndTheNextPressBringsTheButtonBack) {
    feedback->OnPointerDown(event);
    EXPECT_TRUE(PressedLook());
    EXPECT_FALSE(feedback->bPointerUp);
    feedback->OnPointerDown(event);  // a second press without a release is ignored
    feedback->OnPointerExit(event);
    EXPECT_FALSE(PressedLook());
    EXPECT_FALSE(button->Interactable());  // lifting the finger outside clicks nothing
    feedback->OnPointerUp(event);
    feedback->OnPointerDown(event);
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(PressedLook());
}

// Only what the feedback itself switched off comes back on: a locked button stays locked.
TEST_F(MenuButton, APressNeverUnlocksAButtonTheGameSwitchedOff) {
    button->SetInteractable(false);
    feedback->OnPointerDown(event);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(PressedLook());
    feedback->OnPointerExit(event);
    feedback->OnPointerUp(event);
    feedback->OnPointerDown(event);
    EXPECT_FALSE(button->Interactable());
}

TEST(RoomCard, ALockedRoomIsNotEnteredByAPressAndRelease) {
    LastRoomAssets assets{{2}};
    PlayingScreens s{assets.Root().string()};
    GameData::LastLevel = 1;
    ASSERT_TRUE(s.Start("Map"));
    s.Seconds(2);
    s.Tap("Canvas/btnForward");
    s.Seconds(1);
    ASSERT_FALSE(PlayingScreens::ButtonAt("ButtonPlayRoom2").Interactable());
    s.Tap("ButtonPlayRoom2");
    s.Seconds(0.5f);
    EXPECT_EQ(PlayingScreens::Scene(), "Map");
    EXPECT_FALSE(PlayingScreens::ButtonAt("ButtonPlayRoom2").Interactable());
}

}  // namespace
