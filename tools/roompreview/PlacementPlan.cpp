#include "tools/roompreview/PlacementPlan.h"

#include <algorithm>

#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"

namespace {

constexpr float kAuthoredScale = 45.0f;

std::string NameOf(const std::string& key) { return ItemNames::NameOfKey(key); }

std::string VariantOf(const std::string& key) { return ItemNames::VariantB(ItemNames::NameOfKey(key)); }

}  // namespace

PlacementPlan::PlacementPlan(const RoomMap& roomMap, const RoomTable& roomTable, int room)
    : map_(roomMap), table_(roomTable), itemFolder_("Items/Room" + std::to_string(room) + "/") {}

int PlacementPlan::AnchorOrder(const std::string& anchor) const {
    const std::vector<std::string>& order = map_.AnchorOrder();
    const auto at = std::find(order.begin(), order.end(), anchor);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

bool PlacementPlan::Place(const Row& row, int rowNo, const std::string& sprite, const std::string& anchor,
                          float scaleFactor, float rotation, std::vector<Ordered>& into,
                          std::vector<std::string>& problems) const {
    const std::optional<engine::Vec2> point = map_.Anchor(anchor);
    if (!point) {
        problems.push_back("row " + row.first + ": anchor \"" + anchor + "\" is not in the map");
        return false;
    }
    const engine::Vec2 frame = RoomMap::ToTiled(*point);
    Ordered item;
    item.order = AnchorOrder(anchor);
    item.row = rowNo;
    item.placement.sprite = itemFolder_ + sprite;
    item.placement.anchor = anchor;
    item.placement.x = frame.x;
    item.placement.y = frame.y;
    item.placement.scaleX = row.second.SCALE.x / kAuthoredScale * scaleFactor;
    item.placement.scaleY = row.second.SCALE.y / kAuthoredScale * scaleFactor;
    item.placement.rotation = rotation;
    into.push_back(item);
    return true;
}

// Items are children of their anchors, so the anchors' order in the map is the drawing order; items
// of one anchor keep table order.
std::vector<Placement> PlacementPlan::InDrawingOrder(std::vector<Ordered> items) {
    std::stable_sort(items.begin(), items.end(), [](const Ordered& a, const Ordered& b) {
        return a.order != b.order ? a.order < b.order : a.row < b.row;
    });
    std::vector<Placement> placements;
    placements.reserve(items.size());
    for (Ordered& item : items) placements.push_back(std::move(item.placement));
    return placements;
}

std::vector<Placement> PlacementPlan::Messy(int startIndex, std::vector<std::string>& problems) const {
    std::vector<Ordered> items;
    for (size_t i = 0; i < table_.size(); ++i) {
        const Row& row = table_[i];
        const std::vector<std::string> starts = ItemNames::SplitList(row.second.START_POS_ANCHORS);
        if (starts.empty()) {
            problems.push_back("row " + row.first + ": no start anchor");
            continue;
        }
        const size_t pick = std::min(static_cast<size_t>(std::max(startIndex, 0)), starts.size() - 1);
        Place(row, static_cast<int>(i), NameOf(row.first), starts[pick], 1.0f, static_cast<float>(row.second.START_ROT),
              items, problems);
    }
    return InDrawingOrder(std::move(items));
}

std::vector<Placement> PlacementPlan::Tidy(std::vector<std::string>& problems) const {
    return Finished(false, problems);
}

std::vector<Placement> PlacementPlan::Filled(std::vector<std::string>& problems) const {
    return Finished(true, problems);
}

// Placed contents become children of their holder, so they draw right after it; -1 when the holder
// is not an item of the table.
int PlacementPlan::HolderOrder(const ItemData& data) const {
    for (const Row& holder : table_) {
        if (NameOf(holder.first) != data.ITEM_HOLDER) continue;
        const std::vector<std::string> starts = ItemNames::SplitList(holder.second.START_POS_ANCHORS);
        return starts.empty() ? -1 : AnchorOrder(starts.front());
    }
    return -1;
}

std::vector<Placement> PlacementPlan::Finished(bool containersOpen, std::vector<std::string>& problems) const {
    std::vector<Ordered> items;
    for (size_t i = 0; i < table_.size(); ++i) {
        const Row& row = table_[i];
        const ItemData& d = row.second;
        const ItemAction& action = ItemActions::Of(d.ACTION);
        const int rowNo = static_cast<int>(i);
        const float startRot = static_cast<float>(d.START_ROT);
        const float endRot = d.EndRotation();
        const std::vector<std::string> starts = ItemNames::SplitList(d.START_POS_ANCHORS);
        const std::string start = starts.empty() ? "" : starts.front();
        if (d.DESTROY_WITH_I_H) {
            // Whatever lies in a container goes with it: the drawer fades with the clothes inside.
            if (!containersOpen) continue;
            const std::string sprite = action.ReplacedByVariantB() ? VariantOf(row.first) : NameOf(row.first);
            if (Place(row, rowNo, sprite, d.END_POS_ANCHOR, d.END_SCALE_FACTOR, endRot, items, problems)) {
                if (const int order = HolderOrder(d); order >= 0) items.back().order = order;
            }
            continue;
        }
        if (containersOpen && action.holds == ItemHolds::ItemsInside) {
            Place(row, rowNo, NameOf(row.first), start, 1.0f, startRot, items, problems);
            continue;
        }
        switch (action.outcome) {
            case ItemOutcome::TurnedInPlace:
                Place(row, rowNo, NameOf(row.first), start, 1.0f, endRot, items, problems);
                break;
            case ItemOutcome::PlacedOnEnd:
                Place(row, rowNo, NameOf(row.first), d.END_POS_ANCHOR, d.END_SCALE_FACTOR, endRot, items, problems);
                break;
            case ItemOutcome::ReplacedOnEnd: {
                // A tap's change scales the item by the factor and its replacement once more.
                const bool changedOnTap = action.gesture == ItemGesture::Tap;
                const float scale = changedOnTap ? d.END_SCALE_FACTOR * d.END_SCALE_FACTOR : d.END_SCALE_FACTOR;
                Place(row, rowNo, VariantOf(row.first), d.END_POS_ANCHOR, scale, endRot, items, problems);
                break;
            }
            case ItemOutcome::Unchanged:
                // No job ever finishes these: they stay as they started.
                Place(row, rowNo, NameOf(row.first), start, 1.0f, startRot, items, problems);
                break;
            case ItemOutcome::Gone:
                break;
        }
    }
    return InDrawingOrder(std::move(items));
}
