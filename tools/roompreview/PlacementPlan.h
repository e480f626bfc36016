#pragma once
#include <string>
#include <vector>

#include "game/content/RoomMap.h"
#include "game/content/RoomTable.h"

// One sprite of a preview, placed the way the room set-up and the finished jobs leave it.
struct Placement {
    std::string sprite;  // resource path, "Items/Room1/Pillow_B"
    std::string anchor;
    float x = 0.0f;  // frame pixels, y down
    float y = 0.0f;
    float scaleX = 1.0f;  // of the authored sprite size
    float scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise on screen
};

// Works out where every item of a room shows, at the start of the level and when it is tidy.
// Sprites are authored so that a table SCALE of 45 shows them at their own size.
class PlacementPlan {
public:
    PlacementPlan(const RoomMap& map, const RoomTable& table, int room);

    // Every item on one of its start anchors: entry `startIndex` of its list, or its last one when the
    // list is shorter, turned by START_ROT.
    std::vector<Placement> Messy(int startIndex, std::vector<std::string>& problems) const;

    // The room with every job done: dirt, rubbish and the erased container gone with what it held,
    // moved items on their end anchors, changed ones replaced by their tidy look, pictures turned.
    std::vector<Placement> Tidy(std::vector<std::string>& problems) const;

    // As Tidy, but the containers that close last are still open with their contents inside, drawn
    // over the container as its children are: the moment before the drawer is tapped shut.
    std::vector<Placement> Filled(std::vector<std::string>& problems) const;

private:
    struct Ordered {
        int order = 0;
        int row = 0;
        Placement placement;
    };

    using Row = RoomTable::value_type;  // the key and its record

    bool Place(const Row& row, int rowNo, const std::string& sprite, const std::string& anchor, float scaleFactor,
               float rotation, std::vector<Ordered>& into, std::vector<std::string>& problems) const;
    std::vector<Placement> Finished(bool containersOpen, std::vector<std::string>& problems) const;
    int AnchorOrder(const std::string& anchor) const;
    int HolderOrder(const ItemData& data) const;
    static std::vector<Placement> InDrawingOrder(std::vector<Ordered> items);

    const RoomMap& map_;
    const RoomTable& table_;
    std::string itemFolder_;
};
