#include "tools/roompreview/PlacementPlan.h"

#include <algorithm>

namespace {

constexpr float kAuthoredScale = 45.0f;

}  // namespace

PlacementPlan::PlacementPlan(const RoomMap& roomMap, const RoomTable& roomTable, int room)
    : map(roomMap), table(roomTable), itemFolder("Items/Room" + std::to_string(room) + "/") {}

bool PlacementPlan::Place(const ItemRow& row, int rowNo, const std::string& sprite, const std::string& anchor,
                          float scaleFactor, float rotation, std::vector<Ordered>& into,
                          std::vector<std::string>& problems) const {
    const MapPoint* point = map.FindAnchor(anchor);
    if (point == nullptr) {
        problems.push_back("row " + row.key + ": anchor \"" + anchor + "\" is not in the map");
        return false;
    }
    Ordered item;
    item.order = map.AnchorOrder(anchor);
    item.row = rowNo;
    item.placement.sprite = itemFolder + sprite;
    item.placement.anchor = anchor;
    item.placement.x = point->x;
    item.placement.y = point->y;
    item.placement.scaleX = row.scaleX / kAuthoredScale * scaleFactor;
    item.placement.scaleY = row.scaleY / kAuthoredScale * scaleFactor;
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
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const ItemRow& row = table.rows[i];
        const size_t pick = std::min(static_cast<size_t>(std::max(startIndex, 0)), row.startAnchors.size() - 1);
        Place(row, static_cast<int>(i), row.Name(), row.startAnchors[pick], 1.0f, row.startRot, items, problems);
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
int PlacementPlan::HolderOrder(const ItemRow& row) const {
    for (const ItemRow& holder : table.rows) {
        if (holder.Name() == row.itemHolder) return map.AnchorOrder(holder.startAnchors.front());
    }
    return -1;
}

std::vector<Placement> PlacementPlan::Finished(bool containersOpen, std::vector<std::string>& problems) const {
    std::vector<Ordered> items;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const ItemRow& row = table.rows[i];
        const int rowNo = static_cast<int>(i);
        const float endRot = row.EffectiveEndRot();
        if (row.destroyWithItemHolder) {
            // Whatever lies in a container goes with it: the drawer fades with the clothes inside.
            if (!containersOpen) continue;
            const std::string sprite = row.action == "moveAndChangeSprite" ? row.VariantName() : row.Name();
            if (Place(row, rowNo, sprite, row.endAnchor, row.endScaleFactor, endRot, items, problems)) {
                if (const int order = HolderOrder(row); order >= 0) items.back().order = order;
            }
            continue;
        }
        if (containersOpen && row.action == "eraseSprite") {
            Place(row, rowNo, row.Name(), row.startAnchors.front(), 1.0f, row.startRot, items, problems);
            continue;
        }
        if (row.action == "rotate") {
            Place(row, rowNo, row.Name(), row.startAnchors.front(), 1.0f, endRot, items, problems);
        } else if (row.action == "move") {
            Place(row, rowNo, row.Name(), row.endAnchor, row.endScaleFactor, endRot, items, problems);
        } else if (row.action == "moveAndChangeSprite") {
            Place(row, rowNo, row.VariantName(), row.endAnchor, row.endScaleFactor, endRot, items, problems);
        } else if (row.action == "changeSprite") {
            // The change scales the item by the factor and its replacement once more.
            const float factor = row.endScaleFactor * row.endScaleFactor;
            Place(row, rowNo, row.VariantName(), row.endAnchor, factor, endRot, items, problems);
        } else if (row.action == "hide" || row.action == "none") {
            // No job ever finishes these: they stay as they started.
            Place(row, rowNo, row.Name(), row.startAnchors.front(), 1.0f, row.startRot, items, problems);
        }
        // clean, dispose and eraseSprite items are gone once done.
    }
    return InDrawingOrder(std::move(items));
}
