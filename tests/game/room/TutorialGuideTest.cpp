#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/room/TutorialGuide.h"

using engine::UiRect;
using engine::Vec2;

namespace {

bool Meet(const UiRect& a, const UiRect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

bool Within(const UiRect& inner, const UiRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The plate beside a hand on a 16:9 screen, in the container's space (the centre at the origin).
TEST(TutorialGuideTest, PlacesTheLineBesideTheHandClearOfWhatItKeepsOff) {
    const UiRect screen{-960, -540, 1920, 1080};
    const Vec2 plate{500, 100};
    const struct {
        const char* name;
        UiRect hand;
        std::vector<UiRect> keepOff;
        bool rightOfHand, leftOfHand, aboveHand;
    } cases[] = {
        {"room to the right", {-300, -100, 180, 220}, {}, true, false, false},
        {"at the right edge", {700, -100, 180, 220}, {}, false, true, false},
        {"the right side taken", {-300, -100, 180, 220}, {{-110, -300, 900, 600}}, false, true, false},
        // In the tool bar's corner: the bar and the timer's row both kept off, the line goes above.
        {"in a corner", {-920, -540, 180, 220}, {{-920, -540, 1000, 300}}, false, false, true},
    };
    for (const auto& c : cases) {
        const UiRect at = TutorialGuide::PlaceBeside(plate, screen, c.hand, c.keepOff);
        EXPECT_TRUE(Within(at, screen)) << c.name;
        EXPECT_FALSE(Meet(at, c.hand)) << c.name;
        for (const UiRect& k : c.keepOff) EXPECT_FALSE(Meet(at, k)) << c.name;
        if (c.rightOfHand) {
            EXPECT_GE(at.x, c.hand.x + c.hand.width) << c.name;
        }
        if (c.leftOfHand) {
            EXPECT_LE(at.x + at.width, c.hand.x) << c.name;
        }
        if (c.aboveHand) {
            EXPECT_GE(at.y, c.hand.y + c.hand.height) << c.name;
        }
        // Beside means level with the hand where it can be.
        if (c.rightOfHand || c.leftOfHand) {
            EXPECT_NEAR(at.Center().y, c.hand.Center().y, 60) << c.name;
        }
    }
}

// Where nothing is clear, the line still stands on the screen, where it meets the least.
TEST(TutorialGuideTest, AFullScreenStillGetsTheLineOnIt) {
    const UiRect screen{-960, -540, 1920, 1080};
    const UiRect at = TutorialGuide::PlaceBeside({500, 100}, screen, {0, 0, 180, 220}, {screen});
    EXPECT_TRUE(Within(at, screen));
}

}  // namespace
