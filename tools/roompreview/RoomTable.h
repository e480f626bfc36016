#pragma once
#include <optional>
#include <string>
#include <vector>

// One row of a room table: the columns of an item record, read as text where the preview only passes
// them on. Anchor and item lists are split at ";" with empty entries dropped.
struct ItemRow {
    std::string key;     // "Cobweb*2"
    std::string action;  // "clean", "move", ...
    std::vector<std::string> startAnchors;
    std::string endAnchor;
    float scaleX = 45.0f;
    float scaleY = 45.0f;
    float startRot = 0.0f;
    float endRot = -999.0f;  // -999: keeps startRot
    float endScaleFactor = 1.0f;
    std::string tool;
    std::string itemHolder;
    bool destroyWithItemHolder = false;
    std::vector<std::string> itemsList;
    std::vector<std::string> endAnchor2;
    std::vector<std::string> prefab2;

    // The key up to its first "*": the template and scene object name.
    std::string Name() const;
    // The name with every "_A" turned into "_B": the tidy look (the name itself when it has no "_A").
    std::string VariantName() const;
    float EffectiveEndRot() const { return endRot == -999.0f ? startRot : endRot; }
};

// A room table kept as CSV: a header row naming the columns (key, ACTION, START_POS_ANCHORS, ...), then
// one item per row in table order. Cells hold no commas, so no quoting is needed or read.
class RoomTable {
public:
    // Returns nothing and sets `error` to one line naming the file, the row and the column on bad data.
    static std::optional<RoomTable> Load(const std::string& path, std::string& error);

    std::vector<ItemRow> rows;
};
