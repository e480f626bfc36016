/*
 * Checks how a Tiled map becomes anchors, markers, decor areas and image layers in container
 * pixels, where the origin is the middle of a 1920x1080 frame and Y points up. Room 1 is read from
 * the built assets; the other cases start from a small valid map made in memory, change it and
 * hand it to RoomMap::Parse. Broken maps must give no map and a single warning that names the file
 * and the place of the fault. Those tests capture the log around the call and read the lines after
 * the capture has stopped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/content/RoomMap.h"
#include "tests/support/BuiltAssets.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Tiled marks a point object with "point": true and gives it no size. Both matter here: the fault
// cases take "point" away to turn an anchor into something that isn't one.
json Point(const std::string& name, int id, float x, float y) {
    return {{"id", id}, {"name", name}, {"point", true}, {"x", x}, {"y", y}, {"width", 0}, {"height", 0}};
}

// Takes the objects by value so that a temporary array can be moved into the layer.
json ObjectLayer(const std::string& name, json objects) {
    return {{"type", "objectgroup"}, {"name", name}, {"objects", std::move(objects)}};
}

// A map as Tiled writes it, with one anchor, one marker and a background.
json SmallMap() {
    // Tiles of 1x1 make the map's size in tiles equal to its size in pixels. The picture is larger
    // than the frame but centred on it: -240 + 2400 / 2 = 960 and -210 + 1500 / 2 = 540. The order
    // of the layers is relied on by the tests below, which reach them by index: 0 background, 1
    // anchors, 2 markers.
    return {{"type", "map"},
            {"width", 1920},
            {"height", 1080},
            {"tilewidth", 1},
            {"tileheight", 1},
            {"properties", json::array({{{"name", "room"}, {"type", "int"}, {"value", 9}}})},
            {"layers", json::array({{{"type", "imagelayer"},
                                     {"name", "background"},
                                     {"image", "../art/BGCompressed/Room9.svg"},
                                     {"imagewidth", 2400},
                                     {"imageheight", 1500},
                                     {"offsetx", -240},
                                     {"offsety", -210}},
                                    ObjectLayer("anchors", json::array({Point("A1", 1, 960, 540)})),
                                    ObjectLayer("markers", json::array({Point("Trash", 2, 1700, 900)}))})}};
}

// The expected values are written as the conversion itself, x - 960 and 540 - y. A5 at (585, 224)
// in Tiled becomes (-375, 316), and Trash at (1700, 900) becomes (740, -360), below the middle
// because Y is turned over.
TEST(RoomMapTest, RoomOneIsInContainerPixelsWithYUp) {
    engine::Resources::SetRoot(AssetsHolding("rooms/Room1.tmj"));
    const std::optional<RoomMap> map = RoomMap::Load(1);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Anchors().size(), 49u);
    EXPECT_EQ(map->Anchor("A5"), (engine::Vec2{585 - 960, 540 - 224}));
    EXPECT_EQ(map->Marker("Trash"), (engine::Vec2{1700 - 960, 540 - 900}));
    EXPECT_EQ(map->Marker("TopLeftBorder"), (engine::Vec2{40 - 960, 540 - 120}));
    EXPECT_FALSE(map->Anchor("Trash"));  // markers and anchors are kept apart
    ASSERT_EQ(map->ImageLayers().size(), 1u);
    const RoomMap::ImageLayer& bg = map->ImageLayers()[0];
    EXPECT_EQ(bg.sprite, "BGCompressed/Room1");
    EXPECT_EQ(bg.centre, (engine::Vec2{0, 0}));  // the art bleeds evenly past the frame
    EXPECT_EQ(bg.size, (engine::Vec2{2400, 1500}));
    // Properties come back as text, the room number included.
    EXPECT_EQ(map->Property("room"), "1");
    EXPECT_EQ(map->Property("background"), "BGCompressed/Room1");
    // Pictures drawn the way Tiled shows the map get back the pixels the map was written in.
    EXPECT_EQ(RoomMap::ToTiled(*map->Anchor("A5")), (engine::Vec2{585, 224}));
    // The container's origin must map back to the middle of the Tiled frame, which together with
    // A5 above checks both the shift and the turned Y axis.
    EXPECT_EQ(RoomMap::ToTiled(bg.centre), (engine::Vec2{960, 540}));
}

// Offsets add up through the nesting, and they do so in Tiled's pixels before Y is turned. A1 at
// (960, 540) gets 10 from the group and 20 from its layer, giving (970, 560), which is (10, -20)
// in the container. Trash lies outside the group and stays where it was.
TEST(RoomMapTest, GroupAndLayerOffsetsMoveWhatTheyHold) {
    json m = SmallMap();
    // A copy, so it can be given an offset and then be put inside the group that takes its place
    // at index 1.
    json anchors = m["layers"][1];
    anchors["offsety"] = 20;
    m["layers"][1] = {{"type", "group"}, {"name", "layout"}, {"offsetx", 10}, {"layers", json::array({anchors})}};
    const std::optional<RoomMap> map = RoomMap::Parse(m, "rooms/Room9.tmj");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Anchor("A1"), (engine::Vec2{10, -20}));
    EXPECT_EQ(map->Marker("Trash"), (engine::Vec2{740, -360}));
}

// Unlike a point, x and y are the top left corner here, as Tiled stores rectangles.
json Rectangle(const std::string& name, int id, float x, float y, float w, float h) {
    return {{"id", id}, {"name", name}, {"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

// With the layer's offset of 10 the mirror spans x 870 to 1070 and y 140 to 440 in Tiled. Turning
// Y swaps the edges: the lower one, 440, gives min.y = 100 and the upper one, 140, gives max.y =
// 400.
TEST(RoomMapTest, DecorIsRectanglesInContainerPixels) {
    json m = SmallMap();
    m["layers"].push_back(ObjectLayer("decor", json::array({Rectangle("Mirror", 3, 860, 140, 200, 300)})));
    m["layers"].back()["offsetx"] = 10;
    const std::optional<RoomMap> map = RoomMap::Parse(m, "rooms/Room9.tmj");
    ASSERT_TRUE(map);
    // Stops the test if the area is absent, since the lines below index the list.
    ASSERT_EQ(map->DecorAreas().size(), 1u);
    EXPECT_EQ(map->DecorAreas()[0].name, "Mirror");
    EXPECT_EQ(map->DecorAreas()[0].min, (engine::Vec2{870 - 960, 540 - 440}));
    EXPECT_EQ(map->DecorAreas()[0].max, (engine::Vec2{1070 - 960, 540 - 140}));
    EXPECT_TRUE(RoomMap::Parse(SmallMap(), "rooms/Room9.tmj")->DecorAreas().empty());  // decor is optional
}

// One way to spoil the map: damage edits a fresh SmallMap in place, so the cases can't affect each
// other.
struct MapFault {
    const char* name;
    std::function<void(json&)> damage;
    const char* expected;  // a fragment of the one log line
};

class MapFaults : public ::testing::TestWithParam<MapFault> {};

// SmallMap parses as it stands, so the refusal comes from the damage alone. The log line must
// begin with the file's name, which is what rfind(..., 0) == 0 tests, while the expected fragment
// may stand anywhere in it.
TEST_P(MapFaults, GiveOneLineNamingFileAndFieldAndNoMap) {
    json m = SmallMap();
    GetParam().damage(m);
    engine::Log::StartCapture();
    const std::optional<RoomMap> map = RoomMap::Parse(m, "rooms/Room9.tmj");
    const std::vector<std::string> lines = engine::Log::StopCapture();
    EXPECT_FALSE(map);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("warning: rooms/Room9.tmj: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().expected), std::string::npos) << lines[0];
}

// Some cases guard less obvious edges. A width of 1e30 must be reported as it was written, not
// after being squeezed into an integer. A name must be unique across anchors and markers together,
// although they are looked up apart. A layer whose name is a number counts as not being the
// anchors layer.
INSTANTIATE_TEST_SUITE_P(
    Map, MapFaults,
    ::testing::Values(
        MapFault{"NotAnObject", [](json& m) { m = json::array(); }, "must be a JSON object"},
        MapFault{"OtherFrame", [](json& m) { m["width"] = 1280; }, "field 'width': the map covers 1280x1080 pixels"},
        MapFault{"HugeWidth", [](json& m) { m["width"] = 1e30; }, "field 'width': the map covers 1e+30x1080 pixels"},
        MapFault{"OtherHeight", [](json& m) { m["height"] = 1.5; }, "field 'height': the map covers 1920x1.5 pixels"},
        MapFault{"NoAnchorLayer", [](json& m) { m["layers"].erase(1); }, "field 'layers': no object layer 'anchors'"},
        MapFault{"LayerTwice", [](json& m) { m["layers"].push_back(ObjectLayer("markers", json::array())); },
                 "layer 'markers': appears twice"},
        MapFault{"NoName", [](json& m) { m["layers"][1]["objects"][0].erase("name"); },
                 "layer 'anchors': object id 1: field 'name': missing or empty"},
        MapFault{"NameNotText", [](json& m) { m["layers"][1]["objects"][0]["name"] = 5; }, "object id 1: field 'name'"},
        MapFault{"DuplicateAcrossLayers", [](json& m) { m["layers"][2]["objects"][0]["name"] = "A1"; },
                 "layer 'markers': object 'A1' (id 2): field 'name': duplicate; object id 1 has it too"},
        MapFault{"Rectangle", [](json& m) { m["layers"][1]["objects"][0].erase("point"); },
                 "object 'A1' (id 1): field 'point': anchors and markers must be points"},
        MapFault{"PositionNotNumber", [](json& m) { m["layers"][2]["objects"][0]["x"] = "far"; },
                 "object 'Trash' (id 2): field 'x'"},
        MapFault{"ImageOutsideArt", [](json& m) { m["layers"][0]["image"] = "../pictures/bg.png"; },
                 "layer 'background': field 'image': '../pictures/bg.png' is not a picture under art/"},
        MapFault{"ImageWithoutSize", [](json& m) { m["layers"][0].erase("imagewidth"); }, "field 'imagewidth'"},
        MapFault{"DecorPoint",
                 [](json& m) { m["layers"].push_back(ObjectLayer("decor", json::array({Point("Mirror", 3, 1, 1)}))); },
                 "layer 'decor': object 'Mirror': field 'width': decor must be a rectangle"},
        MapFault{"DecorWithoutHeight",
                 [](json& m) {
                     // A width alone is not enough: 10x0 is refused like a point.
                     m["layers"].push_back(ObjectLayer("decor", json::array({Rectangle("Mirror", 3, 1, 1, 10, 0)})));
                 },
                 "decor must be a rectangle with a width and a height"},
        MapFault{"LayerNameNotText", [](json& m) { m["layers"][1]["name"] = 3; }, "no object layer 'anchors'"}),
    [](const ::testing::TestParamInfo<MapFault>& param) { return std::string(param.param.name); });

TEST(RoomMapTest, UnreadableAndBrokenFilesAreOneLineEach) {
    const TempFolder folder("roommap");
    folder.Write("rooms/Room2.tmj", "{\"layers\": [");
    engine::Resources::SetRoot(folder.Root());
    engine::Log::StartCapture();
    EXPECT_FALSE(RoomMap::Load(3));
    EXPECT_FALSE(RoomMap::Load(2));
    const std::vector<std::string> lines = engine::Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "warning: rooms/Room3.tmj: cannot be read (it does not exist)");
    // Compared in part, because the rest of the message depends on where the JSON parser gives up.
    EXPECT_NE(lines[1].find("rooms/Room2.tmj: not valid JSON at byte"), std::string::npos) << lines[1];
}

}  // namespace
