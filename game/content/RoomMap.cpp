/*
 * Checks a Tiled map's JSON and turns it into named positions, rectangles and pictures in design
 * pixels. Load goes through a cache that reads the file and hands its JSON to Parse, and Parse
 * lets a Reader fill an empty RoomMap that is returned only if the whole walk succeeds. The Reader
 * carries the state of one walk: the fault text, the required layers met so far and the names
 * already taken. Checks that span layers run after all layers are read. The overloads without a
 * fault parameter log the fault, the others hand it back.
 */
#include "game/content/RoomMap.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Resources.h"

// Walks one map's JSON. Every check names the field it looked at; the first fault ends the walk.
class RoomMap::Reader {
public:
    // Keeps references to both strings, so they must outlive the Reader. Use one Reader per map,
    // since the layers and names it has met are never cleared.
    Reader(const std::string& sourceName, std::string& faultOut) : source_(sourceName), fault_(faultOut) {}

    // On false the fault is set and map may be partly filled, so the caller has to throw it away,
    // as Parse does.
    bool ReadMap(const nlohmann::json& j, RoomMap& map) {
        if (!j.is_object()) return Fail("", "the map must be a JSON object (a Tiled .tmj file)");
        if (!CheckFrame(j) || !ReadProperties(j, map)) return false;
        const auto layers = j.find("layers");
        if (layers == j.end() || !layers->is_array()) return Fail("field 'layers'", "missing or not a list");
        if (!ReadLayers(*layers, {0, 0}, map)) return false;
        // Asked only after the whole tree is walked, because either layer may sit inside a group.
        for (const char* required : {"anchors", "markers"}) {
            if (!seenLayers_.count(required))
                return Fail("field 'layers'", std::string("no object layer '") + required + "'");
        }
        // Has to come last: the markers layer may stand before the anchors layer in the file, so
        // an anchor can be missing until both are read.
        return CheckMarkerAnchors(map);
    }

private:
    const std::string& source_;
    std::string& fault_;
    // Holds only "anchors" and "markers"; decor and image layers may appear any number of times.
    std::set<std::string> seenLayers_;
    // Shared by both point layers, so a marker cannot take the name of an anchor either.
    std::map<std::string, int> objectIds_;  // every anchor and marker name, with the id of its object

    // Returns false in every case so that a check can report and leave in one statement. An empty
    // where drops the middle part, giving just "source: message".
    bool Fail(const std::string& where, const std::string& message) {
        fault_ = source_ + ": " + (where.empty() ? "" : where + ": ") + message;
        return false;
    }

    // A field of the wrong type reads as absent, so a numeric name comes back as "" and the
    // caller's check for empty text catches both.
    static std::string Text(const nlohmann::json& j, const char* field) {
        const auto it = j.find(field);
        return it != j.end() && it->is_string() ? it->get<std::string>() : "";
    }

    static bool Flag(const nlohmann::json& j, const char* field, bool otherwise) {
        const auto it = j.find(field);
        return it != j.end() && it->is_boolean() ? it->get<bool>() : otherwise;
    }

    // An absent field leaves out as it was, which lets callers set a default first and ignore the
    // result.
    static bool Number(const nlohmann::json& j, const char* field, float& out) {
        const auto it = j.find(field);
        return it != j.end() && engine::ReadFiniteFloat(*it, out);
    }

    // The conversion to container pixels assumes the map covers the 1920x1080 frame exactly.
    bool CheckFrame(const nlohmann::json& j) {
        float w = 0, h = 0, tw = 0, th = 0;
        if (!Number(j, "width", w) || !Number(j, "tilewidth", tw)) return Fail("field 'width'", "missing");
        if (!Number(j, "height", h) || !Number(j, "tileheight", th)) return Fail("field 'height'", "missing");
        // Sizes are counted in tiles, so 48 x 27 tiles of 40 pixels give 1920 x 1080 and pass. The
        // exact float comparison works because whole numbers of this size have no rounding. If
        // both sides are off, the field named is width, but the message shows both.
        if (w * tw != kFrameWidth || h * th != kFrameHeight) {
            return Fail(w * tw != kFrameWidth ? "field 'width'" : "field 'height'",
                        "the map covers " + engine::NumberText(w * tw) + "x" + engine::NumberText(h * th) +
                            " pixels; rooms are laid out on the 1920x1080 frame");
        }
        return true;
    }

    bool ReadProperties(const nlohmann::json& j, RoomMap& map) { return ReadPropertyList(j, "", map.properties_); }

    // Tiled's custom properties: a list of {"name", "type", "value"}; where names what owns them.
    bool ReadPropertyList(const nlohmann::json& j, const std::string& where, std::map<std::string, std::string>& out) {
        const std::string field = (where.empty() ? "" : where + ": ") + "field 'properties'";
        const auto props = j.find("properties");
        // Properties are optional here; whoever needs one finds out from the empty text that
        // Property returns.
        if (props == j.end()) return true;
        if (!props->is_array()) return Fail(field, "not a list");
        for (const nlohmann::json& p : *props) {
            if (!p.is_object()) return Fail(field, "a property needs a name and a value");
            const auto name = p.find("name");
            const auto value = p.find("value");
            if (name == p.end() || !name->is_string() || value == p.end())
                return Fail(field, "a property needs a name and a value");
            // A string is stored bare, since dump() would put quotes round it. Other values are
            // stored as JSON text: the number 90 becomes "90" and true becomes "true", so a number
            // and the same number typed as text read alike. A repeated name keeps the last value.
            out[name->get<std::string>()] = value->is_string() ? value->get<std::string>() : value->dump();
        }
        return true;
    }

    // A marker that stands for an anchor is used in the anchor's place, so the anchor must be there.
    bool CheckMarkerAnchors(const RoomMap& map) {
        for (const auto& [marker, props] : map.markerProperties_) {
            const auto anchor = props.find("anchor");
            // A marker without the "anchor" property stands for itself and passes.
            if (anchor == props.end() || map.anchors_.count(anchor->second)) continue;
            return Fail("layer 'markers': object '" + marker + "': field 'properties'",
                        "property 'anchor' names '" + anchor->second + "', which is no anchor of the map");
        }
        return true;
    }

    // Group layers nest other layers; Tiled adds a group's offset to everything inside it.
    bool ReadLayers(const nlohmann::json& layers, engine::Vec2 offset, RoomMap& map) {
        for (const nlohmann::json& layer : layers) {
            if (!layer.is_object()) return Fail("field 'layers'", "a layer must be an object");
            const std::string name = Text(layer, "name");
            const std::string type = Text(layer, "type");
            // Each layer starts from its own copy of the parent's offset, so siblings do not shift
            // one another. A group at (100, 50) holding a layer at (20, 0) reads that layer's
            // objects at (120, 50).
            engine::Vec2 at = offset;
            float dx = 0, dy = 0;
            if (Number(layer, "offsetx", dx)) at.x += dx;
            if (Number(layer, "offsety", dy)) at.y += dy;
            // Stays true for a layer that matches no branch below, such as a tile layer or an
            // object layer of another name: it is skipped without a fault.
            bool ok = true;
            if (type == "group") {
                const auto inner = layer.find("layers");
                ok = inner != layer.end() && inner->is_array()
                         ? ReadLayers(*inner, at, map)
                         : Fail("layer '" + name + "'", "field 'layers': missing");
            } else if (type == "objectgroup" && (name == "anchors" || name == "markers")) {
                // Counts across groups too, so two "anchors" layers in different groups are still
                // a fault.
                if (!seenLayers_.insert(name).second) return Fail("layer '" + name + "'", "appears twice");
                const bool isAnchors = name == "anchors";
                // The null pointers switch off what the layer does not need: no order is kept for
                // markers and no properties are read for anchors.
                ok = ReadPoints(layer, name, at, isAnchors ? map.anchors_ : map.markers_,
                                isAnchors ? &map.anchorOrder_ : nullptr, isAnchors ? nullptr : &map.markerProperties_);
            } else if (type == "objectgroup" && name == "decor") {
                ok = ReadDecor(layer, at, map);
            } else if (type == "imagelayer") {
                ok = ReadImage(layer, name, at, map);
            }
            if (!ok) return false;
        }
        return true;
    }

    // Anchors keep their order; markers keep their custom properties.
    bool ReadPoints(const nlohmann::json& layer, const std::string& layerName, engine::Vec2 offset,
                    std::map<std::string, engine::Vec2>& out, std::vector<std::string>* order,
                    std::map<std::string, std::map<std::string, std::string>>* propertiesOut) {
        const std::string where = "layer '" + layerName + "'";
        const auto objects = layer.find("objects");
        if (objects == layer.end() || !objects->is_array())
            return Fail(where, "field 'objects': missing or not a list");
        for (const nlohmann::json& o : *objects) {
            if (!o.is_object()) return Fail(where, "field 'objects': an object must be a JSON object");
            const auto idField = o.find("id");
            // The id only serves the fault lines, to help find the object in the editor; 0 stands
            // for an object without a whole-number id.
            const int id = idField != o.end() && idField->is_number_integer() ? idField->get<int>() : 0;
            const std::string object = where + ": object id " + std::to_string(id);
            const std::string name = Text(o, "name");
            if (name.empty()) return Fail(object, "field 'name': missing or empty");
            const std::string named = where + ": object '" + name + "' (id " + std::to_string(id) + ")";
            // A rectangle's x and y are its corner, not a spot: only points say where something goes.
            if (!Flag(o, "point", false)) return Fail(named, "field 'point': anchors and markers must be points");
            float x = 0, y = 0;
            if (!Number(o, "x", x) || !Number(o, "y", y))
                return Fail(named, "field 'x': a point needs numbers x and y");
            // emplace leaves an existing entry alone, so it->second is the id of the object that
            // took the name first. Because of this check the assignment below never overwrites a
            // position.
            if (const auto [it, fresh] = objectIds_.emplace(name, id); !fresh)
                return Fail(named, "field 'name': duplicate; object id " + std::to_string(it->second) + " has it too");
            // The layer offset is added while y still points down; added after the conversion it
            // would move the point the wrong way. A point at (1000, 500) in a layer offset by (0,
            // 40) becomes (1000, 540), then (40, 0).
            out[name] = FromTiled(x + offset.x, y + offset.y);
            if (order) order->push_back(name);
            // Indexing creates the marker's entry even when it has no properties, so the map holds
            // an entry for each marker.
            if (propertiesOut && !ReadPropertyList(o, named, (*propertiesOut)[name])) return false;
        }
        return true;
    }

    // Decor is drawn as rectangles: where a piece of furniture's ornament lies, not a spot.
    bool ReadDecor(const nlohmann::json& layer, engine::Vec2 offset, RoomMap& map) {
        const auto objects = layer.find("objects");
        if (objects == layer.end() || !objects->is_array())
            return Fail("layer 'decor'", "field 'objects': missing or not a list");
        for (const nlohmann::json& o : *objects) {
            if (!o.is_object()) return Fail("layer 'decor'", "field 'objects': an object must be a JSON object");
            const std::string name = Text(o, "name");
            const std::string named = "layer 'decor': object '" + name + "'";
            float x = 0, y = 0, w = 0, h = 0;
            // One message covers a point, a missing number and a side of zero or less. Names are
            // not checked here: decor may be unnamed or share a name.
            if (Flag(o, "point", false) || !Number(o, "x", x) || !Number(o, "y", y) || !Number(o, "width", w) ||
                !Number(o, "height", h) || w <= 0 || h <= 0)
                return Fail(named, "field 'width': decor must be a rectangle with a width and a height");
            // Turning y over swaps top and bottom, so the corners are sorted again below. A
            // rectangle at (960, 540) sized 100 x 50 gives a = (0, 0) and b = (100, -50), stored
            // as min (0, -50) and max (100, 0).
            const engine::Vec2 a = FromTiled(x + offset.x, y + offset.y);
            const engine::Vec2 b = FromTiled(x + offset.x + w, y + offset.y + h);
            map.decor_.push_back(
                {name, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
        }
        return true;
    }

    bool ReadImage(const nlohmann::json& layer, const std::string& name, engine::Vec2 offset, RoomMap& map) {
        const std::string where = "layer '" + name + "'";
        ImageLayer image;
        image.name = name;
        image.image = Text(layer, "image");
        if (image.image.empty()) return Fail(where, "field 'image': missing or empty");
        image.sprite = SpriteOf(image.image);
        if (image.sprite.empty())
            return Fail(where, "field 'image': '" + image.image + "' is not a picture under art/");
        if (!Number(layer, "imagewidth", image.size.x) || !Number(layer, "imageheight", image.size.y))
            return Fail(where, "field 'imagewidth': the image layer needs imagewidth and imageheight");
        // The offset places the image's top-left corner, while ImageLayer keeps its centre. A 1920
        // x 1080 picture with no offset has its centre at (960, 540), which converts to (0, 0).
        image.centre = FromTiled(offset.x + image.size.x / 2, offset.y + image.size.y / 2);
        // The result is ignored because opacity is optional; without the field the struct's
        // default of 1 stays.
        Number(layer, "opacity", image.opacity);
        image.visible = Flag(layer, "visible", true);
        // Layers are walked in file order, groups from the inside at their place, which keeps the
        // images in drawing order.
        map.images_.push_back(std::move(image));
        return true;
    }

    // Images are written relative to the map in rooms/: "../art/BGCompressed/Room1.svg" is the sprite
    // "BGCompressed/Room1" (the build turns the SVG into the PNG the game loads).
    static std::string SpriteOf(const std::string& image) {
        // The ".." is resolved on the text alone, without touching the disk:
        // "rooms/../art/BGCompressed/Room1.svg" becomes "art/BGCompressed/Room1.svg".
        const std::filesystem::path resolved = (std::filesystem::path("rooms") / image).lexically_normal();
        auto part = resolved.begin();
        // A path that stays in rooms/ or climbs above it starts with another part and is refused;
        // the caller turns "" into a fault.
        if (part == resolved.end() || *part != "art") return "";
        std::filesystem::path rest;
        // Starts at the second part, because sprite paths are written without the leading "art".
        for (++part; part != resolved.end(); ++part) rest /= *part;
        rest.replace_extension();
        // Forward slashes on every platform, so the sprite path does not depend on where the game
        // runs.
        const std::string sprite = rest.generic_string();
        return engine::Resources::IsSafePath(sprite) ? sprite : "";
    }
};

std::string RoomMap::FileName(int room) { return "Room" + std::to_string(room) + ".tmj"; }

// Moves the origin to the frame centre and turns y over: (0, 0) becomes (-960, 540) and (1920,
// 1080) becomes (960, -540). ToTiled undoes exactly this, so the two must change together.
engine::Vec2 RoomMap::FromTiled(float x, float y) { return {x - kFrameWidth / 2, kFrameHeight / 2 - y}; }

engine::Vec2 RoomMap::ToTiled(engine::Vec2 design) { return {design.x + kFrameWidth / 2, kFrameHeight / 2 - design.y}; }

std::optional<RoomMap> RoomMap::Load(int room) {
    std::string fault;
    std::optional<RoomMap> map = Load(room, fault);
    if (!map) engine::Log::Warning(fault);
    return map;
}

std::optional<RoomMap> RoomMap::Parse(const nlohmann::json& json, const std::string& source) {
    std::string fault;
    std::optional<RoomMap> map = Parse(json, source, fault);
    if (!map) engine::Log::Warning(fault);
    return map;
}

std::optional<RoomMap> RoomMap::Load(int room, std::string& fault) {
    // Read once per asset root: the room's check, its layout, its scene and its tutorial all ask. The
    // fault is kept with the map, so every asker gets the same words.
    struct Read {
        std::optional<RoomMap> map;
        std::string fault;
    };
    // The loader returns a Read even for a faulty map, with the fault inside it, and leaves its
    // own error parameter alone.
    static engine::ResourceCache<Read> maps(
        [](engine::Resources::Kind, const std::filesystem::path& file, std::string_view resourcePath, std::string&) {
            const std::string source = "rooms/" + std::string(resourcePath);
            Read read;
            // Parse runs only if the JSON could be read; otherwise map stays empty and the fault
            // is the one ReadJson was given to fill.
            if (nlohmann::json json; engine::TextFile::ReadJson(file, json, read.fault, source))
                read.map = Parse(json, source, read.fault);
            return std::make_shared<const Read>(std::move(read));
        });
    const std::shared_ptr<const Read> read = maps.Get(engine::Resources::Kind::Room, FileName(room), fault);
    // With no Read to take a fault from, the caller keeps what Get left in fault.
    if (!read) return std::nullopt;
    // Replaces any older text in the caller's string; for a good map this is "", as Parse clears
    // it.
    fault = read->fault;
    // The shared Read is const, so each caller gets its own copy of the map.
    return read->map;
}

std::optional<RoomMap> RoomMap::Parse(const nlohmann::json& json, const std::string& source, std::string& fault) {
    RoomMap map;
    try {
        if (!Reader(source, fault).ReadMap(json, map)) return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // The reader checks types before it reads; this only keeps a surprise from leaving the module.
        fault = source + ": " + e.what();
        return std::nullopt;
    }
    // Clears text left from an earlier call, so an empty fault goes with a map.
    fault.clear();
    return map;
}

// Absence is nullopt and not (0, 0), because (0, 0) is a real spot, the frame centre.
std::optional<engine::Vec2> RoomMap::Anchor(const std::string& name) const {
    const auto it = anchors_.find(name);
    return it == anchors_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<engine::Vec2> RoomMap::Marker(const std::string& name) const {
    const auto it = markers_.find(name);
    return it == markers_.end() ? std::nullopt : std::optional(it->second);
}

// An absent property and one set to empty text look the same to the caller.
std::string RoomMap::Property(const std::string& name) const {
    const auto it = properties_.find(name);
    return it == properties_.end() ? "" : it->second;
}

// Uses find at both levels, so an unknown marker and an unknown property both give "".
std::string RoomMap::MarkerProperty(const std::string& marker, const std::string& name) const {
    const auto props = markerProperties_.find(marker);
    if (props == markerProperties_.end()) return "";
    const auto it = props->second.find(name);
    return it == props->second.end() ? "" : it->second;
}
