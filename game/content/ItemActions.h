#pragma once
#include <array>
#include <cassert>
#include <cstddef>

#include "game/content/ItemActionType.h"
#include "game/content/ItemData.h"

// How the player does an item's job.
enum class ItemGesture {
    Tap,          // a tap on the item
    DragToEnd,    // a drag onto its end anchor (or an alternative)
    DragToTrash,  // a drag into the trash
    ToolStroke,   // the matching cleaning tool dropped on it
    Never,        // no touch finishes it: a task no player can do
};

// What the finished job leaves in the room.
enum class ItemOutcome {
    TurnedInPlace,  // the item stays on its start anchor, turned to its end rotation
    PlacedOnEnd,    // the item itself lies on its end anchor
    ReplacedOnEnd,  // its "_B" template (or an alternative's) stands on the end anchor instead
    Gone,           // the item fades out and is destroyed
    Unchanged,      // nothing ever happens to it
};

// What a container waits for before its own job is allowed: the items of its ITEMS_LIST that name it
// as their ITEM_HOLDER.
enum class ItemHolds {
    Nothing,      // not a container
    PlacedItems,  // recorded by name when each is placed (changeSprite's door closes over them)
    ItemsInside,  // lying in it as its children (eraseSprite's drawer fades with them)
};

// Where an item's hint image shows it done, on the hint layer.
enum class HintAnchor { None, Start, End };

// One row of the action table: what a room-table row of that action needs and what its job is.
// The room's own part (what a tap does) and the bot's way of playing are attached by their layers
// and keyed by the same enumeration.
struct ItemAction {
    ItemActionType type;
    ItemGesture gesture;
    ItemOutcome outcome;
    ItemHolds holds;

    constexpr bool Playable() const { return gesture != ItemGesture::Never; }
    constexpr bool Draggable() const {
        return gesture == ItemGesture::DragToEnd || gesture == ItemGesture::DragToTrash;
    }
    // Only a drop records an item in its holder, and only a drop tries alternative end anchors.
    constexpr bool DroppedOnEnd() const { return gesture == ItemGesture::DragToEnd; }
    constexpr bool NeedsTool() const { return gesture == ItemGesture::ToolStroke; }
    // The player's finger does the job, so the item needs a touch area a finger can hit.
    constexpr bool TouchedByFinger() const { return gesture == ItemGesture::Tap || Draggable(); }
    // END_POS_ANCHOR names where the item or its replacement ends up.
    constexpr bool NeedsEndAnchor() const {
        return outcome == ItemOutcome::PlacedOnEnd || outcome == ItemOutcome::ReplacedOnEnd;
    }
    constexpr bool ReplacedByVariantB() const { return outcome == ItemOutcome::ReplacedOnEnd; }
    constexpr bool HoldsItems() const { return holds != ItemHolds::Nothing; }
    // The hint shows the item where its job leaves it; what goes or never changes has no hint.
    constexpr HintAnchor Hint() const {
        switch (outcome) {
            case ItemOutcome::TurnedInPlace:
                return HintAnchor::Start;
            case ItemOutcome::PlacedOnEnd:
            case ItemOutcome::ReplacedOnEnd:
                return HintAnchor::End;
            case ItemOutcome::Gone:
            case ItemOutcome::Unchanged:
                return HintAnchor::None;
        }
        return HintAnchor::None;
    }
};

namespace ItemActions {

using G = ItemGesture;
using O = ItemOutcome;
using H = ItemHolds;
// In the order of ItemActionType; OneRowPerType below proves it.
inline constexpr std::array<ItemAction, kItemActionTypeCount> kTable = {{
    {ItemActionType::rotate, G::Tap, O::TurnedInPlace, H::Nothing},
    {ItemActionType::move, G::DragToEnd, O::PlacedOnEnd, H::Nothing},
    {ItemActionType::moveAndChangeSprite, G::DragToEnd, O::ReplacedOnEnd, H::Nothing},
    {ItemActionType::dispose, G::DragToTrash, O::Gone, H::Nothing},
    {ItemActionType::clean, G::ToolStroke, O::Gone, H::Nothing},
    {ItemActionType::changeSprite, G::Tap, O::ReplacedOnEnd, H::PlacedItems},
    {ItemActionType::eraseSprite, G::Tap, O::Gone, H::ItemsInside},
    {ItemActionType::hide, G::Never, O::Unchanged, H::Nothing},
    {ItemActionType::none, G::Never, O::Unchanged, H::Nothing},
}};

// A table keyed by ItemActionType is complete when it has one row per type, each at its type's index;
// the layers that attach their own part of an action prove theirs with it too.
template <class Row, std::size_t N>
constexpr bool OneRowPerType(const std::array<Row, N>& rows) {
    if (N != kItemActionTypeCount) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].type) != i) return false;
    }
    return true;
}
static_assert(OneRowPerType(kTable), "one row per ItemActionType, in its order");

constexpr const ItemAction& Of(ItemActionType type) {
    assert(static_cast<std::size_t>(type) < kTable.size());
    return kTable[static_cast<std::size_t>(type)];
}

// The room set-up makes a hint image for the row: where its action has one, unless the item
// disappears with its holder (it is never seen done).
constexpr bool HasHintImage(const ItemData& d) {
    return Of(d.ACTION).Hint() != HintAnchor::None && !d.DESTROY_WITH_I_H;
}

// The row's "_B" template is instantiated: as its hint image or as its replacement.
constexpr bool UsesVariantB(const ItemData& d) { return HasHintImage(d) || Of(d.ACTION).ReplacedByVariantB(); }

}  // namespace ItemActions
