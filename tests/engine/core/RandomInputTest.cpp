/*
 * Checks the seeded random stream and the single-finger input mode, two parts that share no state.
 * Random objects carry their own stream, while Input is process-wide and is therefore reset before
 * and after its test.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, SameSeedSameStreamAndEveryValueEquallyLikely) {
    Random a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 100; ++i) {
        va.push_back(a.Range(0, 1000));
        vb.push_back(b.Range(0, 1000));
        vc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);

    Random r(7);
    int counts[3] = {};
    const int n = 30000;
    // The upper bound is excluded: Range(0, 3) gives 0, 1 or 2, which are the valid indexes of
    // counts.
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
    for (int k : counts) EXPECT_NEAR(k, n / 3, n / 3 * 0.05);  // within 5 % (about 7 standard deviations)
    // An empty or reversed range returns its first bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::Reset();
    Input::SetMultiTouch(false);
    Input::Inject({InputEvent::Kind::PointerDown, {10, 10}, 1});
    Input::Inject({InputEvent::Kind::PointerDown, {50, 50}, 2});
    Input::Inject({InputEvent::Kind::PointerMove, {60, 60}, 2});
    const auto events = Input::BeginFrame();
    // The second finger's press and move never become events, so the position stays at the first
    // finger's {10, 10}.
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
    // A frame without new events ends the back press.
    Input::BeginFrame();
    EXPECT_FALSE(Input::BackPressed());
    Input::Reset();
}
