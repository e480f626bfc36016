#include <gtest/gtest.h>

#include <string>

#include "game/content/ItemActions.h"

namespace {

// The action table as the game's design states it: which touch does the job (a tap, a drag or a
// tool), whether the row needs an end anchor, where the hint shows the item done, whether the "_B"
// template replaces it, and what a container waits for.
struct Expected {
    ItemActionType type;
    bool tap;
    bool drag;
    bool tool;
    bool endAnchor;
    HintAnchor hint;
    bool replaced;
    ItemHolds holds;
};

class ItemActionRows : public ::testing::TestWithParam<Expected> {};

TEST_P(ItemActionRows, SayHowTheJobIsDoneAndWhatItLeaves) {
    const Expected e = GetParam();
    const ItemAction& a = ItemActions::Of(e.type);
    EXPECT_EQ(a.type, e.type);
    EXPECT_EQ(a.gesture == ItemGesture::Tap, e.tap);
    EXPECT_EQ(a.Draggable(), e.drag);
    EXPECT_EQ(a.NeedsTool(), e.tool);
    EXPECT_EQ(a.Playable(), e.tap || e.drag || e.tool);
    EXPECT_EQ(a.NeedsEndAnchor(), e.endAnchor);
    EXPECT_EQ(a.Hint(), e.hint);
    EXPECT_EQ(a.ReplacedByVariantB(), e.replaced);
    EXPECT_EQ(a.holds, e.holds);
}

using T = ItemActionType;
using A = HintAnchor;
using H = ItemHolds;
INSTANTIATE_TEST_SUITE_P(
    Table, ItemActionRows,
    ::testing::Values(Expected{T::rotate, true, false, false, false, A::Start, false, H::Nothing},
                      Expected{T::move, false, true, false, true, A::End, false, H::Nothing},
                      Expected{T::moveAndChangeSprite, false, true, false, true, A::End, true, H::Nothing},
                      Expected{T::dispose, false, true, false, false, A::None, false, H::Nothing},
                      Expected{T::clean, false, false, true, false, A::None, false, H::Nothing},
                      Expected{T::changeSprite, true, false, false, true, A::End, true, H::PlacedItems},
                      Expected{T::eraseSprite, true, false, false, false, A::None, false, H::ItemsInside},
                      Expected{T::hide, false, false, false, false, A::None, false, H::Nothing},
                      Expected{T::none, false, false, false, false, A::None, false, H::Nothing}),
    [](const ::testing::TestParamInfo<Expected>& param) {
        return std::string(engine::EnumNames<ItemActionType>::Get()[param.index]);
    });

// An item that disappears with its holder is never seen done, so it has no hint image; a replaced
// one still needs its "_B" template for the replacement.
TEST(ItemActionsTest, GoingWithTheHolderDropsTheHintButNotTheReplacement) {
    ItemData d;
    d.ACTION = T::move;
    EXPECT_TRUE(ItemActions::HasHintImage(d));
    EXPECT_TRUE(ItemActions::UsesVariantB(d));
    d.DESTROY_WITH_I_H = true;
    EXPECT_FALSE(ItemActions::HasHintImage(d));
    EXPECT_FALSE(ItemActions::UsesVariantB(d));
    d.ACTION = T::moveAndChangeSprite;
    EXPECT_FALSE(ItemActions::HasHintImage(d));
    EXPECT_TRUE(ItemActions::UsesVariantB(d));
    d.ACTION = T::dispose;
    d.DESTROY_WITH_I_H = false;
    EXPECT_FALSE(ItemActions::HasHintImage(d));
    EXPECT_FALSE(ItemActions::UsesVariantB(d));
}

}  // namespace
