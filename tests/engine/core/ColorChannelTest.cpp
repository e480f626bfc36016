#include <gtest/gtest.h>

#include "engine/core/ColorChannel.h"

using namespace engine;

// Sprites, images and texts all animate their colour through this one table of names; "alpha" is
// a group's and must not reach a colour too, or an object with both fades twice.
TEST(ColorChannelTest, NamesOnlyTheFourChannelsOfAColour) {
    Color color{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorChannel(color, "color.r"), &color.r);
    EXPECT_EQ(ColorChannel(color, "color.g"), &color.g);
    EXPECT_EQ(ColorChannel(color, "color.b"), &color.b);
    EXPECT_EQ(ColorChannel(color, "color.a"), &color.a);
    for (const char* other : {"alpha", "color", "color.x", "Color.a", "fillAmount", ""})
        EXPECT_EQ(ColorChannel(color, other), nullptr) << other;
    const Color& fixed = color;
    EXPECT_EQ(ColorChannel(fixed, "color.a"), &color.a);
}
