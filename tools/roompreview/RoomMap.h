#pragma once
#include <optional>
#include <string>
#include <vector>

// One point object of a room map: an anchor (A*, E*) or a marker (Trash, F1Start, ...).
struct MapPoint {
    std::string name;
    float x = 0.0f;  // design pixels of the 1920x1080 play frame, y down
    float y = 0.0f;
};

// The parts of a room's Tiled map (.tmj) that the preview needs. Object layer "anchors" lists the
// anchors in hierarchy order (items on later anchors draw on top), "markers" the markers, and image
// layer "background" the room picture with its offset against the play frame.
class RoomMap {
public:
    // Returns nothing and sets `error` to one line naming the file and the field when the map is unusable.
    static std::optional<RoomMap> Load(const std::string& path, std::string& error);

    const MapPoint* FindAnchor(const std::string& name) const;
    const MapPoint* FindMarker(const std::string& name) const;
    // Position of an anchor in hierarchy order, or -1.
    int AnchorOrder(const std::string& name) const;

    int room = 0;  // map property "room"; 0 when the map does not say
    int frameWidth = 1920;
    int frameHeight = 1080;
    std::string background;    // resource path of the room picture, "BGCompressed/Room1"
    float backgroundX = 0.0f;  // where the picture's top-left lies in frame pixels
    float backgroundY = 0.0f;
    std::vector<MapPoint> anchors;
    std::vector<MapPoint> markers;
};
