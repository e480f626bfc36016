#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// A room's layout as drawn in the Tiled editor (rooms/Room<n>.tmj): the anchors A*/E* (one layer
// serves both the item layer and the hint layer), the markers (trash, top-left border, tutorial
// spots) and the scenery image layers. Tiled works in pixels of the 1920x1080 frame with y down and
// the origin top-left; everything here is already in the room containers' design pixels: origin at
// the frame centre, y up. Read only once built.
class RoomMap {
public:
    // An image layer of the map, in drawing order (the first is the bottom one).
    struct ImageLayer {
        std::string name;
        std::string image;   // as written in the map, relative to the map file
        std::string sprite;  // the sprite resource path of that image ("BGCompressed/Room1")
        engine::Vec2 centre;
        engine::Vec2 size;
        float opacity = 1;
        bool visible = true;
    };

    // A piece of the room's art that a thing lying on it reads as a part of (a mirror's crown, a
    // frame's corner): a rectangle of the object layer "decor", in design pixels. No start spot may
    // lie on one, or the mess looks like decoration.
    struct Decor {
        std::string name;
        engine::Vec2 min, max;
    };

    static constexpr float kFrameWidth = 1920;
    static constexpr float kFrameHeight = 1080;

    // Reads Resources' rooms/Room<n>.tmj. A fault is one log line naming the file and the field, and
    // no map, so a half-read layout is never built.
    static std::optional<RoomMap> Load(int room);
    static std::optional<RoomMap> Parse(const nlohmann::json& json, const std::string& source);
    // The same, handing the fault line to the caller instead of the log (the asset check collects them).
    static std::optional<RoomMap> Load(int room, std::string& fault);
    static std::optional<RoomMap> Parse(const nlohmann::json& json, const std::string& source, std::string& fault);

    static std::string FileName(int room);  // "Room<n>.tmj", the Kind::Room resource path
    static engine::Vec2 FromTiled(float x, float y);
    // Back to Tiled's frame pixels (y down, origin top-left), for pictures drawn the way Tiled shows them.
    static engine::Vec2 ToTiled(engine::Vec2 design);

    const std::map<std::string, engine::Vec2>& Anchors() const { return anchors_; }
    const std::map<std::string, engine::Vec2>& Markers() const { return markers_; }
    // Anchor names in the map's object order, which is the room's drawing order (later on top).
    const std::vector<std::string>& AnchorOrder() const { return anchorOrder_; }
    const std::vector<ImageLayer>& ImageLayers() const { return images_; }
    const std::vector<Decor>& DecorAreas() const { return decor_; }
    std::optional<engine::Vec2> Anchor(const std::string& name) const;
    std::optional<engine::Vec2> Marker(const std::string& name) const;
    // A custom property of the map as text ("" when absent); numbers and booleans as JSON writes them.
    std::string Property(const std::string& name) const;
    // A custom property of a marker, the same way. "anchor" names the anchor a marker stands for (a
    // tutorial spot whose anchor holds the item the step shows); the reader proves that anchor exists.
    std::string MarkerProperty(const std::string& marker, const std::string& name) const;

private:
    class Reader;

    std::map<std::string, engine::Vec2> anchors_;
    std::vector<std::string> anchorOrder_;
    std::map<std::string, engine::Vec2> markers_;
    std::vector<ImageLayer> images_;
    std::vector<Decor> decor_;
    std::map<std::string, std::string> properties_;
    std::map<std::string, std::map<std::string, std::string>> markerProperties_;
};
