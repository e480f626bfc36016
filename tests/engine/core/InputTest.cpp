/*
 * Feeds pointer and back events into Input by hand and reads them back one frame at a time, since
 * BeginFrame is what hands over the queued events. Input is shared by the whole process, so the
 * test resets it at both ends.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"

using namespace engine;

TEST(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::Reset();
    Input::SetMultiTouch(false);
    Input::Inject({InputEvent::Kind::PointerDown, {10, 10}, 1});
    Input::Inject({InputEvent::Kind::PointerDown, {50, 50}, 2});
    Input::Inject({InputEvent::Kind::PointerMove, {60, 60}, 2});
    const auto events = Input::BeginFrame();
    // Finger 2's press and move are dropped, so one event remains.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{10, 10}));
    Input::Inject({InputEvent::Kind::PointerUp, {12, 12}, 1});
    Input::InjectBack();
    ASSERT_EQ(Input::BeginFrame().size(), 2u);
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_FALSE(Input::PointerWentDown());
    // The back press lasts one frame.
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackPressed());
    Input::Reset();
}
