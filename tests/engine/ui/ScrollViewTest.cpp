/*
 * Runs a horizontal scroll view in fixed steps of a sixtieth of a second and follows the content's
 * x through glides, throws, drags and direct moves. Some tests set the velocity themselves; the
 * drag tests add an EventSystem and inject pointer events, with a world step after each to have it
 * handled. Elastic movement, used unless a test changes it, may pass an end and is pulled back,
 * clamped movement stops at the end, and unrestricted movement leaves the content where it is.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

constexpr float kStep = 1.0f / 60;

// A 400 x 200 viewport in the middle of a 1920 x 1080 screen (one screen pixel per design pixel)
// showing a 1200-wide content whose left edge starts at the viewport's: it scrolls from x 0 to -800.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        StartWorld(0, 0);
        RectTransform* viewport = AddRect("Viewport", {400, 200});
        viewport->object().AddBehaviour<Image>();
        viewport->object().AddBehaviour<Mask>();
        content = AddRect("Content", {1200, 200}, {}, &viewport->object());
        // With anchor and pivot both at the left edge, the anchored x is simply the distance from
        // the viewport's left edge to the content's.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = viewport->object().AddBehaviour<ScrollView>();
        scroll->SetContent(&content->object());
        // The drag test relies on this: its pointer also moves in y and the content must not.
        scroll->SetVertical(false);
    }
    float X() const { return content->AnchoredPosition().x; }
    void Run(float seconds) {
        // Rounded because the float quotient may come out just under a whole number, and cutting
        // it off would lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) world->Step(kStep);
    }
    RectTransform* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, InertiaDecaysByTheDecelerationRatePerSecond) {
    world->Step(kStep);
    scroll->SetVelocity({-1000, 0});
    float lastSpeed = 1000;
    float lastX = X();
    for (int i = 0; i < 60; ++i) {
        world->Step(kStep);
        const float speed = std::fabs(scroll->Velocity().x);
        EXPECT_LT(speed, lastSpeed);
        // Checked at each step, so a glide that stutters or turns back fails even if it ends in
        // the right place.
        EXPECT_LT(X(), lastX);
        lastSpeed = speed;
        lastX = X();
    }
    EXPECT_NEAR(std::fabs(scroll->Velocity().x), 135, 2) << "0.135 of the speed is left after a second";
    // Travel so far: the integral of the decaying speed.
    EXPECT_NEAR(X(), -1000 * (1 - 0.135f) / std::log(1 / 0.135f), 10);
    EXPECT_EQ(scroll->Velocity().y, 0);
    Run(10);
    // Exact zero is meant: a decay by a constant factor only gets smaller, so the view must cut
    // off a slow glide itself. The whole glide would cover about 500 and stays short of the end at
    // -800.
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0})) << "slow glides come to a stop";
    const float stopped = X();
    Run(1);
    EXPECT_EQ(X(), stopped);
}

TEST_F(ScrollViewTest, AThrowPastTheEndSpringsBackAndStops) {
    world->Step(kStep);
    // At the decay rate tested above this would carry about 3000, far beyond the 800 available.
    scroll->SetVelocity({-6000, 0});
    float furthest = 0;
    for (int i = 0; i < 180; ++i) {
        world->Step(kStep);
        furthest = std::min(furthest, X());
    }
    EXPECT_LT(furthest, -800.5f) << "elastic: it overshoots";
    EXPECT_NEAR(X(), -800, 0.5f);
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, ClampedNeverLeavesTheRange) {
    scroll->SetMovement(ScrollMovement::Clamped);
    world->Step(kStep);
    scroll->SetVelocity({-6000, 0});
    for (int i = 0; i < 120; ++i) {
        world->Step(kStep);
        // Tested in each step, since an overshoot corrected a frame later would not show in the
        // final position.
        EXPECT_GE(X(), -800.001f);
    }
    EXPECT_NEAR(X(), -800, 1e-3f);
}

TEST_F(ScrollViewTest, ContentMovedPastTheStartIsPulledBack) {
    world->Step(kStep);
    // This leaves a gap of 300 between the viewport's left edge and the content.
    content->SetAnchoredPosition({300, 0});
    Run(1);
    EXPECT_NEAR(X(), 0, 0.5f);
    // Unrestricted content stays where it was put.
    scroll->SetMovement(ScrollMovement::Unrestricted);
    content->SetAnchoredPosition({300, 0});
    Run(1);
    EXPECT_EQ(X(), 300);
}

TEST_F(ScrollViewTest, NormalizedPositionSpansTheRange) {
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0, 1e-4f);
    content->SetAnchoredPosition({-800, 0});
    EXPECT_NEAR(scroll->NormalizedPosition().x, 1, 1e-4f);
    // 0 is the start and 1 the far end, so a quarter is 0.25 * -800 = -200. It takes effect
    // without a step.
    scroll->SetNormalizedPosition({0.25f, 0});
    EXPECT_NEAR(X(), -200, 1e-3f);
}

TEST_F(ScrollViewTest, StopMovementEndsAGlide) {
    world->Step(kStep);
    scroll->SetVelocity({-1000, 0});
    world->Step(kStep);
    scroll->StopMovement();
    const float at = X();
    Run(0.5f);
    EXPECT_EQ(X(), at);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAndTheReleaseThrowsIt) {
    world->Add<EventSystem>();
    world->Step(kStep);
    Input::InjectPointerDown({960, 540});
    world->Step(kStep);
    Input::InjectPointerMove({930, 540});  // past the drag threshold: the drag starts here
    world->Step(kStep);
    EXPECT_TRUE(scroll->Dragging());
    // The move that starts the drag does not shift the content. Dragging counts from 930 and not
    // from the press at 960, otherwise the content would jump by 30.
    EXPECT_NEAR(X(), 0, 1e-3f);
    for (int i = 1; i <= 5; ++i) {
        // The y of 560 adds 20 pixels of vertical movement that must be ignored. By the fifth move
        // the pointer is at 730 and the content at -200.
        Input::InjectPointerMove({930.0f - 40.0f * static_cast<float>(i), 560});
        world->Step(kStep);
        EXPECT_NEAR(X(), -40.0f * static_cast<float>(i), 1e-2f) << "follows the pointer along x only";
        EXPECT_EQ(content->AnchoredPosition().y, 0);
    }
    Input::InjectPointerUp({730, 560});
    world->Step(kStep);
    EXPECT_FALSE(scroll->Dragging());
    // The bound is well below 2400 in size, so the test does not depend on exactly how the release
    // speed is measured.
    EXPECT_LT(scroll->Velocity().x, -1000) << "40 pixels a frame is 2400 a second";
    const float released = X();
    Run(0.5f);
    EXPECT_LT(X(), released - 50) << "it glides on";

    // A press stops the glide.
    Input::InjectPointerDown({960, 540});
    // The press alone must be enough, before any movement or release.
    world->Step(kStep);
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
    Input::InjectPointerUp({960, 540});
    world->Step(kStep);
}

TEST_F(ScrollViewTest, DraggingPastAnEndIsDamped) {
    world->Add<EventSystem>();
    world->Step(kStep);
    Input::InjectPointerDown({960, 540});
    world->Step(kStep);
    Input::InjectPointerMove({980, 540});
    world->Step(kStep);
    // The content is already at its start, so this pull to the right goes entirely past the end.
    // It has to follow, but by less than the pointer moves.
    Input::InjectPointerMove({1280, 540});
    world->Step(kStep);
    EXPECT_GT(X(), 50);
    EXPECT_LT(X(), 250) << "300 pixels past the start show as less";
    Input::InjectPointerUp({1280, 540});
    // Letting go gives control back to the spring, which returns the content to 0.
    Run(2);
    EXPECT_NEAR(X(), 0, 0.5f);
}

}  // namespace
}  // namespace engine::uitest
