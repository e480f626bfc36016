/*
 * Reads a Tiled JSON map into a RoomMap and answers lookups by name. Load parses the file, checks
 * the frame size and walks the top-level layers, filling anchors, markers and background from
 * those whose type and name match. The points keep their file order, which is what AnchorOrder
 * reports. Any failure drops the half-filled map and returns nothing, with the reason in `error`.
 */
#include "tools/roompreview/RoomMap.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// "../art/BGCompressed/Room1.svg" names the sprite "BGCompressed/Room1": the map points at the art
// source so that Tiled can show it, the game and the preview use the rasterised sprite of that path.
std::string ResourceFromImagePath(const std::string& image) {
    std::string path = image;
    const std::string marker = "art/";
    // The last "art/" counts, and a path without one is kept whole. In
    // "../art/BGCompressed/Room1.svg" it is found at 3, so the text from 7 on remains.
    const size_t at = path.rfind(marker);
    if (at != std::string::npos) path = path.substr(at + marker.size());
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot counts as the start of an extension only after the last slash, so "v1.2/Room1" is not
    // cut short at the folder name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    return path;
}

// Tiled stores custom properties as an array of objects with a name and a value. The result points
// into `owner` and is valid only as long as that JSON is.
const Json* FindProperty(const Json& owner, const std::string& name) {
    const auto it = owner.find("properties");
    if (it == owner.end() || !it->is_array()) return nullptr;
    for (const Json& property : *it) {
        if (property.value("name", "") == name && property.contains("value")) return &property["value"];
    }
    return nullptr;
}

// Appends the layer's objects to `into`, adding the layer offset to each. On false, points read
// before the bad one are already in `into`; Load then discards the whole map.
bool ReadPoints(const Json& layer, std::vector<MapPoint>& into, std::string& error) {
    const auto objects = layer.find("objects");
    if (objects == layer.end() || !objects->is_array()) {
        error = "layer \"" + layer.value("name", "") + "\" has no objects array";
        return false;
    }
    const float layerX = layer.value("offsetx", 0.0f);
    const float layerY = layer.value("offsety", 0.0f);
    for (const Json& object : *objects) {
        MapPoint point;
        point.name = object.value("name", "");
        if (point.name.empty()) {
            error = "layer \"" + layer.value("name", "") + "\": object " + std::to_string(object.value("id", 0)) +
                    " has no name";
            return false;
        }
        // A rectangle or ellipse stands for its centre, so a marker drawn as a box still works.
        point.x = layerX + object.value("x", 0.0f) + object.value("width", 0.0f) / 2.0f;
        // An object at y 100 with height 40 in a layer offset by 10 gives 10 + 100 + 20 = 130.
        // Point objects have no height and keep their own position.
        point.y = layerY + object.value("y", 0.0f) + object.value("height", 0.0f) / 2.0f;
        into.push_back(point);
    }
    return true;
}

// With duplicate names the first one wins. The pointer goes stale when the vector is changed or
// the map is destroyed.
const MapPoint* FindIn(const std::vector<MapPoint>& points, const std::string& name) {
    for (const MapPoint& point : points) {
        if (point.name == name) return &point;
    }
    return nullptr;
}

}  // namespace

std::optional<RoomMap> RoomMap::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    Json json;
    try {
        json = Json::parse(file);
    } catch (const Json::exception& e) {
        error = path + ": not JSON: " + e.what();
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_array()) {
        error = path + ": field \"layers\" is missing";
        return std::nullopt;
    }

    RoomMap map;
    // value() falls back to its default only for a missing key and throws when the type is wrong,
    // so odd layers and objects end in the catch below instead of leaving Load as an exception.
    try {
        // Tiled gives the map size in tiles: 120 tiles of 16 pixels make 1920. A missing field
        // counts as 0 and is rejected below.
        map.frameWidth = json.value("width", 0) * json.value("tilewidth", 0);
        map.frameHeight = json.value("height", 0) * json.value("tileheight", 0);
        if (map.frameWidth <= 0 || map.frameHeight <= 0) {
            error = path + ": fields \"width\"/\"tilewidth\" or \"height\"/\"tileheight\" give no frame size";
            return std::nullopt;
        }
        // A "room" property that is absent or not an integer is ignored, and the number stays 0.
        if (const Json* room = FindProperty(json, "room"); room != nullptr && room->is_number_integer()) {
            map.room = room->get<int>();
        }
        // Only the anchors layer is required, though it may be empty. Markers and background are
        // optional, and layers nested inside a group are not reached.
        bool haveAnchors = false;
        for (const Json& layer : json["layers"]) {
            const std::string name = layer.value("name", "");
            const std::string type = layer.value("type", "");
            std::string layerError;
            if (type == "objectgroup" && name == "anchors") {
                haveAnchors = true;
                if (!ReadPoints(layer, map.anchors, layerError)) {
                    error = path + ": " + layerError;
                    return std::nullopt;
                }
            } else if (type == "objectgroup" && name == "markers") {
                if (!ReadPoints(layer, map.markers, layerError)) {
                    error = path + ": " + layerError;
                    return std::nullopt;
                }
            } else if (type == "imagelayer" && name == "background") {
                // If several image layers are called "background", the last one replaces the
                // earlier ones.
                map.background = ResourceFromImagePath(layer.value("image", ""));
                map.backgroundX = layer.value("offsetx", 0.0f) + layer.value("x", 0.0f);
                map.backgroundY = layer.value("offsety", 0.0f) + layer.value("y", 0.0f);
            }
        }
        if (!haveAnchors) {
            error = path + ": object layer \"anchors\" is missing";
            return std::nullopt;
        }
    } catch (const Json::exception& e) {
        error = path + ": unexpected value: " + e.what();
        return std::nullopt;
    }
    return map;
}

const MapPoint* RoomMap::FindAnchor(const std::string& name) const { return FindIn(anchors, name); }

const MapPoint* RoomMap::FindMarker(const std::string& name) const { return FindIn(markers, name); }

// A linear search by name; for a duplicate name the earliest position is returned.
int RoomMap::AnchorOrder(const std::string& name) const {
    for (size_t i = 0; i < anchors.size(); ++i) {
        if (anchors[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
