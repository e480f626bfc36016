#include <gtest/gtest.h>

#include "engine/ui/TouchTarget.h"

namespace engine {
namespace {

// 48 dp on each reference phone in design pixels of the 1920 x 1080 layout, and the strictest kept.
TEST(TouchTargetTest, FortyEightDpOnTheReferencePhones) {
    const float large = TouchTarget::kMinimumDp * TouchTarget::DesignPixelsPerDp(TouchTarget::kReferencePhones[0]);
    const float small = TouchTarget::kMinimumDp * TouchTarget::DesignPixelsPerDp(TouchTarget::kReferencePhones[1]);
    EXPECT_NEAR(large, 127.4f, 0.1f);  // 6.1 inch, 2532 x 1170 at 460 ppi
    EXPECT_NEAR(small, 132.2f, 0.1f);  // 5 inch, 1280 x 720
    EXPECT_EQ(TouchTarget::MinimumDesignPixels(), small);
}

}  // namespace
}  // namespace engine
