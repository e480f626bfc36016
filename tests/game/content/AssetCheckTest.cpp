/*
 * Pins down what AssetCheck reports, mostly by comparing the exact lines it returns. The first
 * tests feed small tables and maps, built in memory, to the table and map checks. The AssetFolder
 * tests then write a few files into a temporary root and run the checks that read from disk, up to
 * the whole Run. The last group starts from the built assets, spoils one file at a time and
 * expects one line for it, then expects no line when nothing is spoiled. Resources keeps one
 * current root, so a test that looks up files sets the root before it calls a check.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Boot.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Resources.h"
#include "game/ads/AdController.h"
#include "game/content/AssetCheck.h"
#include "game/state/Language.h"
#include "tests/support/BorrowedAssets.h"
#include "tests/support/BuiltAssets.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Joining the lines lets a test compare against "" and still print every fault when it fails,
// instead of just a count.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Every column, as a room's own table has them.
const char* kFullHeader =
    "key,ACTION,START_POS_ANCHORS,END_POS_ANCHOR,SCALE_X,SCALE_Y,START_ROT,END_ROT,END_SCALE_FACTOR,TOOL,ITEM_HOLDER,"
    "DESTROY_WITH_I_H,ITEMS_LIST,END_POS_ANCHOR2,PREFAB2\n";

// The columns the fixtures use; the reader takes any subset after "key".
const char* kHeader =
    "key,ACTION,START_POS_ANCHORS,END_POS_ANCHOR,TOOL,ITEM_HOLDER,DESTROY_WITH_I_H,ITEMS_LIST,END_POS_ANCHOR2,"
    "PREFAB2\n";

// Rows are put under kHeader, so a row has ten cells and nine commas. EXPECT is used because the
// ASSERT macros need a function returning void; a bad fixture therefore marks the test failed but
// still hands back whatever was read.
RoomTable Table(const std::string& rows) {
    RoomTableReader::Result read = RoomTableReader::ReadText(kHeader + rows, "fixture.csv");
    EXPECT_EQ(read.error, "");
    return read.table;
}

// Builds the two star thresholds as the list of name, type and value objects that a map's
// properties use. The first argument is the time left for three stars, the second for two.
json StarProperties(int three, int two) {
    return json::array({{{"name", "threeStarsSecondsLeft"}, {"type", "int"}, {"value", three}},
                        {{"name", "twoStarsSecondsLeft"}, {"type", "int"}, {"value", two}}});
}

// Builds a map with one point per name, in two object layers. The ids run on across both layers,
// and each point lies at x = y = id, so no two points coincide: with 18 anchors, the first marker
// gets id 19 and lies at (19, 19).
json MapWith(const std::vector<std::string>& anchors, const std::vector<std::string>& markers) {
    // Both start as explicit arrays because a plain json value is null; with an empty list of
    // names the layer would otherwise carry "objects": null instead of [].
    json anchorObjects = json::array(), markerObjects = json::array();
    int id = 0;
    for (const std::string& a : anchors)
        anchorObjects.push_back({{"id", ++id}, {"name", a}, {"point", true}, {"x", id}, {"y", id}});
    for (const std::string& m : markers)
        markerObjects.push_back({{"id", ++id}, {"name", m}, {"point", true}, {"x", id}, {"y", id}});
    // With tiles of 1 by 1, the width and height in tiles are also the size in pixels. The 120 and
    // 50 seconds fit within room 2's 270, so the star rules stay quiet unless a test replaces the
    // properties.
    return {{"width", 1920},
            {"height", 1080},
            {"tilewidth", 1},
            {"tileheight", 1},
            {"properties", StarProperties(120, 50)},
            {"layers", json::array({{{"type", "objectgroup"}, {"name", "anchors"}, {"objects", anchorObjects}},
                                    {{"type", "objectgroup"}, {"name", "markers"}, {"objects", markerObjects}}})}};
}

// Anchors A1..A12 and E1..E6 with the trash and the border: enough for every fixture below.
const RoomMap& FixtureMap() {
    // Built on the first call and shared by the later ones, which is why it is const. The parsed
    // result is dereferenced straight away, so the fixture has to remain a map that RoomMap::Parse
    // accepts.
    static const RoomMap map = [] {
        std::vector<std::string> anchors;
        for (int i = 1; i <= 12; ++i) anchors.push_back("A" + std::to_string(i));
        for (int i = 1; i <= 6; ++i) anchors.push_back("E" + std::to_string(i));
        return *RoomMap::Parse(MapWith(anchors, {"Trash", "TopLeftBorder"}), "fixture.tmj");
    }();
    return map;
}

// Runs both checks as room 2, table faults first. The room number decides the file named in the
// lines: the table was read as fixture.csv, yet the faults say rooms/Room2.csv.
std::vector<std::string> TableAndMapFaults(const RoomTable& table) {
    std::vector<std::string> faults = AssetCheck::CheckTable(2, table);
    for (std::string& f : AssetCheck::CheckMap(2, table, FixtureMap())) faults.push_back(f);
    return faults;
}

TEST(AssetCheckTest, RoomOneKeepsTheTableAndMapRules) {
    // The root comes first, since the table and the map of room 1 are both looked up after it.
    engine::Resources::SetRoot(AssetsHolding("rooms/Room1.csv"));
    const RoomTableReader::Result read =
        RoomTableReader::ReadFile(engine::Resources::FileFor(engine::Resources::Kind::Room, "Room1.csv")->string());
    // Stops here if the table was not read, so that the checks below do not report faults that
    // only follow from a failed read.
    ASSERT_EQ(read.error, "");
    const std::optional<RoomMap> map = RoomMap::Load(1);
    ASSERT_TRUE(map);
    EXPECT_EQ(Joined(AssetCheck::CheckTable(1, read.table)), "");
    EXPECT_EQ(Joined(AssetCheck::CheckMap(1, read.table, *map)), "");
}

TEST(AssetCheckTest, RoomOneHasEveryResourceItNamesOnceBuilt) {
    // The environment variable names the folder of built assets. Leaving it unset fails the test
    // rather than skipping it, so a run without built assets cannot pass unnoticed.
    const char* built = std::getenv("TIDY_ASSETS");
    ASSERT_NE(built, nullptr);
    engine::Resources::SetRoot(built);
    // One sprite stands for the whole build: if it is absent, the test stops with a single hint
    // instead of listing a missing file for item after item.
    ASSERT_TRUE(engine::Resources::Exists(engine::Resources::Kind::Sprite, "Items/Room1/Pillow_A"))
        << "build the assets first";
    const RoomTableReader::Result read =
        RoomTableReader::ReadFile(engine::Resources::FileFor(engine::Resources::Kind::Room, "Room1.csv")->string());
    const std::optional<RoomMap> map = RoomMap::Load(1);
    ASSERT_TRUE(map);
    EXPECT_EQ(Joined(AssetCheck::CheckResources(1, read.table, &*map)), "");
}

TEST(AssetCheckTest, ATableUsingEveryFeatureRightlyHasNoFault) {
    // The rows use up A1 to A12 and E1 to E6 without sharing one. Clean rows come first. Drawer
    // lists Shirt_B although the row is Shirt_A, because a moveAndChangeSprite item is recorded
    // under its replaced name. The two Cactus rows name each other's end anchors, E3 with E4 and
    // E4 with E3. Bread has a holder but no DESTROY_WITH_I_H, which is allowed because Lid_A is a
    // changeSprite row and is not erased.
    const RoomTable table = Table(
        "Cobweb*1,clean,A1,,duster,,,,,\n"
        "Stain*1,clean,A2,,sponge,,,,,\n"
        "Dirt*1,clean,A3,,brush,,,,,\n"
        "Drawer,eraseSprite,A4,,,,,Sock;Shirt_B,,\n"
        "Sock,move,A5,E1,,Drawer,true,,,\n"
        "Shirt_A,moveAndChangeSprite,A6,E2,,Drawer,true,,,\n"
        "Cactus*1,move,A7;A12,E3,,,,,E4,Cactus\n"
        "Cactus*2,move,A8,E4,,,,,E3,Cactus\n"
        "Lid_A,changeSprite,A9,E5,,,,Bread,,\n"
        "Bread,move,A10,E6,,Lid_A,,,,\n"
        "Picture1,rotate,A11,,,,,,,\n");
    EXPECT_EQ(Joined(TableAndMapFaults(table)), "");
}

// One broken rule with the rows that break it. The name becomes the end of the test's name, so it
// may hold only letters and digits and must differ from the others in the suite.
struct RuleFault {
    const char* name;
    const char* rows;
    const char* expected;  // a fragment of the one fault line
};

class RuleFaults : public ::testing::TestWithParam<RuleFault> {};

// Exactly one line is demanded, so a fixture must break its own rule and keep all the others,
// including the map rules checked against FixtureMap.
TEST_P(RuleFaults, GiveExactlyOneLineNamingFileRowAndField) {
    const std::vector<std::string> faults = TableAndMapFaults(Table(GetParam().rows));
    // An ASSERT, because the lines below index the first fault.
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    // Searching backwards from position 0 can match only at the start, so this tests that the line
    // begins with the table's file and a row. It holds for the map rules too: an anchor the map
    // lacks is blamed on the row that names it.
    EXPECT_EQ(faults[0].rfind("rooms/Room2.csv: row ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find(GetParam().expected), std::string::npos) << faults[0];
}

// Rows count from 1 below the header. Where two rows clash, the later one is blamed: in
// StartAnchorShared, row 2 starts at A2 or A1, and A1 is already row 1's, so the line names row 2
// and points back to row 1. A02 style anchors are not needed to miss the map: A99 and E99 are
// well-formed names that FixtureMap does not hold, so only the map rule objects.
INSTANTIATE_TEST_SUITE_P(
    Table, RuleFaults,
    ::testing::Values(
        RuleFault{"DirtAfterOtherRows", "Picture1,rotate,A1,,,,,,,\nCobweb*1,clean,A2,,duster,,,,,\n",
                  "row 2 (Cobweb*1): field 'ACTION': a clean row after row 1 (Picture1)"},
        RuleFault{"UnknownDirt", "Dust,clean,A1,,duster,,,,,\n",
                  "field 'key': dirt is named Cobweb, Stain or Dirt, not 'Dust'"},
        RuleFault{"WrongTool", "Stain*1,clean,A1,,duster,,,,,\n",
                  "field 'TOOL': 'Stain' is cleaned with the sponge, not duster"},
        RuleFault{"NoTool", "Dirt*1,clean,A1,,,,,,,\n", "field 'TOOL': 'Dirt' is cleaned with the brush, not none"},
        RuleFault{"ToolOnOtherRow", "Picture1,rotate,A1,,brush,,,,,\n", "field 'TOOL': only clean rows name a tool"},
        RuleFault{"ToolTheRoomsLack", "Cobweb*1,clean,A1,,mop,,,,,\n", "field 'TOOL': the rooms have no mop"},
        RuleFault{"DirtNotCleaned", "Cobweb,dispose,A1,,,,,,,\n", "field 'ACTION': 'Cobweb' is dirt"},
        RuleFault{"Hide", "Box,hide,A1,,,,,,,\n", "field 'ACTION': 'hide' is a task no player can do"},
        RuleFault{"NoStartAnchor", "Picture1,rotate,;,,,,,,,\n",
                  "field 'START_POS_ANCHORS': every item needs a start anchor"},
        RuleFault{"StartAnchorShared", "Cobweb*1,clean,A1,,duster,,,,,\nPicture1,rotate,A2;A1,,,,,,,\n",
                  "row 2 (Picture1): field 'START_POS_ANCHORS': start anchor 'A1' is also used by row 1 (Cobweb*1)"},
        RuleFault{"StartOnEndAnchor", "Picture1,rotate,E1,,,,,,,\n", "'E1' is not a start anchor name"},
        RuleFault{"MoveWithoutEnd", "Sock,move,A1,,,,,,,\n", "field 'END_POS_ANCHOR': a move row needs an end anchor"},
        RuleFault{"EndAnchorShared", "Sock,move,A1,E1,,,,,,\nShirt,move,A2,E1,,,,,,\n",
                  "row 2 (Shirt): field 'END_POS_ANCHOR': end anchor 'E1' is also the end anchor of row 1 (Sock)"},
        RuleFault{"OneSidedSwap", "Cactus*1,move,A1,E1,,,,,E2,Cactus\nCactus*2,move,A2,E2,,,,,,\n",
                  "row 1 (Cactus*1): field 'END_POS_ANCHOR2': 'E2' belongs to row 2 (Cactus*2), which does not name "
                  "'E1' back"},
        RuleFault{"AlternativeOfNoRow", "Cactus*1,move,A1,E1,,,,,E2,Cactus\n",
                  "'E2' is the end anchor of no other row"},
        RuleFault{"SwapWithoutTemplate", "Cactus*1,move,A1,E1,,,,,E2,\nCactus*2,move,A2,E2,,,,,E1,Cactus\n",
                  "row 1 (Cactus*1): field 'PREFAB2': names 0 templates for 1 alternative"},
        RuleFault{"ListsANonMember", "Drawer,eraseSprite,A1,,,,,Sock;Hat,,\nSock,move,A2,E1,,Drawer,true,,,\n",
                  "row 1 (Drawer): field 'ITEMS_LIST': lists 'Hat', but no item of that name has it as ITEM_HOLDER"},
        RuleFault{"MissesAMember",
                  "Drawer,eraseSprite,A1,,,,,Sock,,\nSock,move,A2,E1,,Drawer,true,,,\nHat,move,A3,E2,,Drawer,true,,,\n",
                  "row 1 (Drawer): field 'ITEMS_LIST': misses 'Hat' of row 3 (Hat)"},
        RuleFault{"ReplacedMemberUnderOwnName",
                  "Door_A,changeSprite,A1,E1,,,,Cup2_A,,\nCup2_A,moveAndChangeSprite,A2,E2,,Door_A,true,,,\n",
                  "field 'ITEMS_LIST': lists 'Cup2_A', but row 2 (Cup2_A) is replaced before its holder records it, as "
                  "'Cup2_B'"},
        RuleFault{"HolderOfNoRow", "Sock,move,A1,E1,,Box,,,,\n", "field 'ITEM_HOLDER': 'Box' names no row of the room"},
        RuleFault{"HolderNotAContainer", "Box,move,A1,E1,,,,,,\nSock,move,A2,E2,,Box,,,,\n",
                  "row 2 (Sock): field 'ITEM_HOLDER': 'Box' is a move row"},
        RuleFault{"HeldButNeverPlaced", "Lid_A,changeSprite,A1,E1,,,,Picture1,,\nPicture1,rotate,A2,,,Lid_A,,,,\n",
                  "row 2 (Picture1): field 'ITEM_HOLDER': a rotate item is never placed"},
        RuleFault{"LeftOutsideAnErasedHolder", "Drawer,eraseSprite,A1,,,,,Sock,,\nSock,move,A2,E1,,Drawer,false,,,\n",
                  "row 2 (Sock): field 'DESTROY_WITH_I_H': 'Drawer' is erased only once its items lie in it"},
        RuleFault{"DisappearsWithNoHolder", "Sock,move,A1,E1,,,true,,,\n",
                  "field 'DESTROY_WITH_I_H': true without an ITEM_HOLDER"},
        RuleFault{"WaitsButIsMoved", "Sock,move,A1,E1,,,,Hat,,\n",
                  "field 'ITEMS_LIST': only eraseSprite and changeSprite rows wait"},
        RuleFault{"StartAnchorNotInMap", "Picture1,rotate,A99,,,,,,,\n",
                  "row 1 (Picture1): field 'START_POS_ANCHORS': anchor 'A99' is not in rooms/Room2.tmj"},
        RuleFault{"EndAnchorNotInMap", "Sock,move,A1,E99,,,,,,\n",
                  "field 'END_POS_ANCHOR': anchor 'E99' is not in rooms/Room2.tmj"}),
    [](const ::testing::TestParamInfo<RuleFault>& param) { return std::string(param.param.name); });

TEST(AssetCheckTest, TheMapNeedsTheTrashTheBorderAndItsOwnRoom) {
    // Leaves out Trash but keeps the border, so only one marker is reported missing. The room
    // property added below says 3 while the check is run for room 2, which gives the second line.
    json m = MapWith({"A1"}, {"TopLeftBorder"});
    m["properties"].push_back({{"name", "room"}, {"type", "int"}, {"value", 3}});
    const std::optional<RoomMap> map = RoomMap::Parse(m, "fixture.tmj");
    ASSERT_TRUE(map);
    EXPECT_EQ(AssetCheck::CheckMap(2, Table("Picture1,rotate,A1,,,,,,,\n"), *map),
              (std::vector<std::string>{"rooms/Room2.tmj: layer 'markers': no marker 'Trash'",
                                        "rooms/Room2.tmj: property 'room': 3, but the file is room 2's"}));
}

// The limit itself is allowed: 270 seconds left of 270 passes and 271 fails by one. With no
// properties at all, a single line is expected, for the three-star threshold, even though the
// two-star one is absent as well.
TEST(AssetCheckTest, EveryStarOfARoomCanBeEarnedInItsTime) {
    struct Case {
        json properties;
        std::vector<std::string> faults;
    };
    // Room 2 counts down from 270 seconds.
    const Case cases[] = {
        {StarProperties(270, 0), {}},
        {StarProperties(271, 50),
         {"rooms/Room2.tmj: property 'threeStarsSecondsLeft': 271 s left is more than the room's 270 s"}},
        {json::array(), {"rooms/Room2.tmj: property 'threeStarsSecondsLeft': missing"}},
    };
    for (const Case& c : cases) {
        json m = MapWith({"A1"}, {"Trash", "TopLeftBorder"});
        // Replaces the 120 and 50 that MapWith puts in, so the case's own thresholds are the ones
        // checked.
        m["properties"] = c.properties;
        const std::optional<RoomMap> map = RoomMap::Parse(m, "fixture.tmj");
        ASSERT_TRUE(map);
        EXPECT_EQ(AssetCheck::CheckMap(2, Table("Picture1,rotate,A1,,,,,,,\n"), *map), c.faults) << c.properties.dump();
    }
}

// A throw-away asset root holding exactly the files a test names.
struct AssetFolder : ::testing::Test {
    // Declared before root because members are initialised in order of declaration, and root is
    // taken from this folder.
    TempFolder folder{"assetcheck"};
    fs::path root = folder.Root();
    void SetUp() override {
        // Set anew before each test, so no test looks into the root left by the one before it.
        engine::Resources::SetRoot(root);
        // As the game's registration of its classes does: the ad settings are read by their owner.
        AssetCheck::SetSettingsReader("ads", &AdController::SettingsFaults);
    }
    // The default "{}" is enough where a check asks only whether the file exists. Some tests even
    // write .png files this way; a test that reaches the image check has to use WritePng instead.
    void Write(const std::string& file, const std::string& text = "{}") { folder.Write(file, text); }
    // A real 1x1 image: the check decodes every image.
    void WritePng(const std::string& file) {
        // IMG_SavePNG creates no folders, so the parent has to exist before the image is saved.
        fs::create_directories((root / file).parent_path());
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(pixel, (root / file).string().c_str());
        SDL_FreeSurface(pixel);
    }
};

TEST_F(AssetFolder, ResourcesCoverItemsTheirVariantsAndAlternatives) {
    // Absent on purpose are Cobweb, Pillow_B, Cup_B, CactusPot and the plant's image, which are
    // the five lines expected below. Picture1 has a template and no sprite, which shows that
    // either of the two will do.
    for (const char* f :
         {"art/BGCompressed/Room2.png", "art/Items/Room2/Pillow_A.png", "art/Items/Room2/Sweater_A.png",
          "art/Items/Room2/Drawer.png", "art/Items/Room2/Cup_A.png", "art/Items/Room2/Cactus.png",
          "art/Items/Room2/Lamp_A.png", "art/Items/Room2/Lamp_B.png", "templates/Items/Room2/Picture1.json"})
        Write(f);
    // Two rows that need the same file give one line, under the first of them: both Cobweb rows
    // use the template Cobweb, reported at row 1, and both Cactus rows name CactusPot, reported at
    // row 7. Lamp_A gives none because Lamp_B, its replacement, is there.
    const RoomTable table = Table(
        "Cobweb*1,clean,A1,,duster,,,,,\n"
        "Cobweb*2,clean,A2,,duster,,,,,\n"
        "Pillow_A,moveAndChangeSprite,A3,E1,,,,,,\n"
        "Drawer,eraseSprite,A4,,,,,Sweater_A,,\n"
        "Sweater_A,move,A5,E2,,Drawer,true,,,\n"  // no hint image, so no Sweater_B
        "Cup_A,move,A6,E3,,,,,,\n"                // a hint image from Cup_B
        "Cactus*1,move,A7,E4,,,,,E5,CactusPot\n"
        "Cactus*2,move,A8,E5,,,,,E4,CactusPot\n"
        "Lamp_A,changeSprite,A9,E6,,,,,,\n"
        "Picture1,rotate,A10,,,,,,,\n");
    // No anchors or markers are needed: the anchors named in the table are not looked up by the
    // resource check, so their absence adds no line.
    json m = MapWith({}, {});
    // The layer names its drawing relative to the map and as an .svg, while the check looks for
    // the sprite 'Scenery/Plant' as art/Scenery/Plant.png.
    m["layers"].push_back({{"type", "imagelayer"},
                           {"name", "plant"},
                           {"image", "../art/Scenery/Plant.svg"},
                           {"imagewidth", 10},
                           {"imageheight", 10}});
    const std::optional<RoomMap> map = RoomMap::Parse(m, "fixture.tmj");
    ASSERT_TRUE(map);
    // The middle of the message, shared by the template lines. It starts with the quote that
    // closes the template's name, so each expected line ends its first part with the bare name.
    const std::string missing = "' does not exist (neither templates/";
    EXPECT_EQ(
        AssetCheck::CheckResources(2, table, &*map),
        (std::vector<std::string>{
            "rooms/Room2.csv: row 1 (Cobweb*1): field 'key': item template 'Items/Room2/Cobweb" + missing +
                "Items/Room2/Cobweb.json nor art/Items/Room2/Cobweb.png)",
            "rooms/Room2.csv: row 3 (Pillow_A): field 'key': hint image or replacement template 'Items/Room2/Pillow_B" +
                missing + "Items/Room2/Pillow_B.json nor art/Items/Room2/Pillow_B.png)",
            "rooms/Room2.csv: row 6 (Cup_A): field 'key': hint image or replacement template 'Items/Room2/Cup_B" +
                missing + "Items/Room2/Cup_B.json nor art/Items/Room2/Cup_B.png)",
            "rooms/Room2.csv: row 7 (Cactus*1): field 'PREFAB2': alternative's template 'Items/Room2/CactusPot" +
                missing + "Items/Room2/CactusPot.json nor art/Items/Room2/CactusPot.png)",
            "rooms/Room2.tmj: layer 'plant': field 'image': sprite 'Scenery/Plant' does not exist "
            "(art/Scenery/Plant.png)"}));
}

TEST_F(AssetFolder, TheBackgroundAndWhatEveryRoomAndTheGameLoadAreCheckedToo) {
    // Of the three tools only the brush is there, so the duster and the sponge are reported below.
    Write("templates/Prefabs/Tools/Brush.json");
    // An empty table and no map leave only the background to look for.
    EXPECT_EQ(AssetCheck::CheckResources(4, {}),
              (std::vector<std::string>{
                  "art/BGCompressed/Room4.png: the background sprite 'BGCompressed/Room4' of room 4 does not exist"}));
    const auto missing = [](const std::string& path) {
        return "templates/" + path + ".json: the template '" + path + "' that the game creates does not exist";
    };
    const auto noScene = [](const std::string& name) {
        return "scenes/" + name + ".json: the scene '" + name + "' that the game loads does not exist";
    };
    // The order counts, since whole lists are compared: tools, then the tutorial pointer, then the
    // Room scene.
    const std::vector<std::string> everyRoom = {missing("Prefabs/Tools/Duster"), missing("Prefabs/Tools/Sponge"),
                                                missing("Prefabs/Tutorial/TutorialPointer"), noScene("Room")};
    EXPECT_EQ(AssetCheck::CheckEveryRoomsResources(), everyRoom);

    // These three templates and the Splash scene exist so that the list below shows gaps being
    // picked out, not a fixed list repeated.
    Write("templates/Prefabs/Persistent/SoundManager.json");
    Write("templates/Prefabs/Persistent/EscapeButtonManager.json");
    Write("templates/Prefabs/Persistent/FPSCounter.json");
    Write("scenes/Splash.json");
    // The ad network's templates and house ads are the ones settings/ads.json names.
    Write("settings/ads.json", R"({"network": {"cardTemplate": "Ads/Card",
        "creatives": [{"sprite": "Ads/Missing", "headline": "h", "body": "b"}]}})");
    // The shared check begins with the lines of every room's check and then adds its own. The card
    // is expected as Ads/Card because the settings above name that template, and the creative at
    // index 0 is called creative 1 in the line.
    std::vector<std::string> shared = everyRoom;
    for (const std::string& line :
         {noScene("Intro"), noScene("Home"), noScene("Map"), missing("Prefabs/Persistent/GlobalVariables"),
          missing("Prefabs/Persistent/AdController"), missing("Ads/Card"), missing("Prefabs/Ads/AdBanner"),
          std::string("settings/ads.json: creative 1: field 'sprite': sprite 'Ads/Missing' does not exist "
                      "(art/Ads/Missing.png)")})
        shared.push_back(line);
    EXPECT_EQ(AssetCheck::CheckSharedResources(), shared);
}

// Rooms 2, 3 and 4 have tables, and the others do not. The sponge template is left out on purpose,
// to see that a gap shared by all rooms is said once, after the lines of the first room that meets
// it.
TEST_F(AssetFolder, RunChecksEveryRoomWithATableAndNotesTheOthersAndSaysEachFaultOnce) {
    for (const char* f :
         {"templates/Prefabs/Tools/Duster.json", "templates/Prefabs/Tools/Brush.json",
          "templates/Prefabs/Persistent/SoundManager.json", "templates/Prefabs/Persistent/GlobalVariables.json",
          "templates/Prefabs/Persistent/EscapeButtonManager.json", "templates/Prefabs/Persistent/AdController.json",
          "templates/Prefabs/Persistent/FPSCounter.json", "templates/Prefabs/Ads/AdCard.json",
          "templates/Prefabs/Ads/AdBanner.json", "templates/Prefabs/Tutorial/TutorialPointer.json"})
        Write(f);
    for (const char* scene : {"Intro", "Splash", "Home", "Map", "Room"})
        Write(std::string("scenes/") + scene + ".json", R"({"objects": []})");
    Write("settings/project.json", R"({"layers": ["Default"]})");
    Write("settings/ads.json", R"({"controller": {}, "network": {}})");
    // Goes through the game's own language list, so adding a language does not leave this fixture
    // one file short.
    for (const LanguageRow& language : kLanguages) Write(std::string("lang/") + language.code + ".json");
    WritePng("art/BGCompressed/Room2.png");
    WritePng("art/Items/Room2/Picture1.png");
    WritePng("art/BGCompressed/Room4.png");
    WritePng("art/Items/Room4/Picture1.png");
    // In this header's order, brush falls in the tenth column, TOOL, which a rotate row may not
    // fill. Room 4's row is the same without the tool, so the only fault room 4 adds is its absent
    // map.
    Write("rooms/Room2.csv", std::string(kFullHeader) + "Picture1,rotate,A1,,45,45,0,,1,brush,,,,,\n");
    // An unknown column makes the table unreadable. That is the single line expected for room 3,
    // though its map and background are absent too. The header counts as row 0.
    Write("rooms/Room3.csv", "key,COLOUR\nPicture1,red\n");
    Write("rooms/Room4.csv", std::string(kFullHeader) + "Picture1,rotate,A1,,45,45,0,,1,,,,,,\n");
    // Capturing has to begin before Run, because the notes about skipped rooms go to the log and
    // are not among the returned faults.
    engine::Log::StartCapture();
    const std::vector<std::string> faults = AssetCheck::Run();
    // Joined ends each line with a newline, which lets the search below also check that the note
    // stops after "skipped".
    const std::string log = Joined(engine::Log::StopCapture());
    // The missing sponge is every room's fault, and the game's: said once.
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "rooms/Room2.csv: row 1 (Picture1): field 'TOOL': only clean rows name a tool",
                          "rooms/Room2.tmj: cannot be read (it does not exist)",
                          "templates/Prefabs/Tools/Sponge.json: the template 'Prefabs/Tools/Sponge' that the game "
                          "creates does not exist",
                          "rooms/Room3.csv: row 0: field 'COLOUR': unknown column",
                          "rooms/Room4.tmj: cannot be read (it does not exist)",
                      }));
    EXPECT_NE(log.find("asset check: note: room 1 has no table (rooms/Room1.csv); skipped\n"), std::string::npos)
        << log;
    // Room 8 is the last room looked for, so its note shows that the loop reaches the end.
    EXPECT_NE(log.find("room 8 has no table"), std::string::npos) << log;
    EXPECT_EQ(log.find("room 2 has no table"), std::string::npos) << log;
}

TEST_F(AssetFolder, ImagesAnimationsAndSettingsAreCheckedAsTheGameReadsThem) {
    WritePng("art/UI/Fine.png");
    // A PNG header claiming 50000 x 50000 pixels: refused before a byte is decoded.
    const unsigned char huge[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0,    0,    13, 'I',
                                    'H',  'D', 'R', 0,   0,    0xc3, 0x50, 0,    0, 0xc3, 0x50, 8,  6};
    fs::create_directories(root / "art" / "UI");
    // Binary mode matters: text mode on Windows would alter the newline bytes. The stream is a
    // temporary, so the file is closed, and thus complete, at the end of this statement.
    std::ofstream(root / "art" / "UI" / "Huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge), sizeof huge);
    Write("anim/UI/Fine.clip.json", R"({"length": 1})");
    // 1e39 is valid JSON and fits a double but exceeds the largest float, about 3.4e38, so the
    // file parses and the fault falls on the field.
    Write("anim/UI/Long.clip.json", R"({"length": 1e39})");
    // Refers to the sound clip by its path below anim/ without the extension, so the controller
    // adds no fault of its own.
    Write("anim/UI/Fine.controller.json", R"({"layers": [{"states": [{"name": "Idle", "clip": "UI/Fine"}]}]})");
    // Cut off in the middle of the list, so it fails as JSON before any field is looked at. The
    // ads file beside it is valid, which keeps the settings check at one line.
    Write("settings/project.json", R"({"layers": [)");
    Write("settings/ads.json", R"({"controller": {}, "network": {}})");
    const auto has = [](const std::vector<std::string>& faults, const std::string& fragment) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
    };
    const std::vector<std::string> images = AssetCheck::CheckImages();
    ASSERT_EQ(images.size(), 1u) << Joined(images);
    EXPECT_TRUE(has(images, "Huge.png' cannot be used: 50000x50000 pixels")) << Joined(images);
    const std::vector<std::string> animations = AssetCheck::CheckAnimations();
    ASSERT_EQ(animations.size(), 1u) << Joined(animations);
    EXPECT_TRUE(has(animations, "Long.clip.json: field 'length'")) << Joined(animations);
    const std::vector<std::string> settings = AssetCheck::CheckSettings();
    ASSERT_EQ(settings.size(), 1u) << Joined(settings);
    EXPECT_TRUE(has(settings, "project.json: not valid JSON")) << Joined(settings);
}

// The contents of both settings files and all the lines they should give, in order. An empty
// optional means the file is not written at all, which is a different case from a file holding
// "{}".
struct SettingsCase {
    const char* name;
    std::optional<std::string> project;  // settings/project.json, if any
    std::optional<std::string> ads;      // settings/ads.json, if any
    std::vector<std::string> faults;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one AssetFolder already has.
class SettingsFaults : public AssetFolder, public ::testing::WithParamInterface<SettingsCase> {};

// The project's and the ads' settings are read as the game reads them: whatever a reader refuses (and
// would replace with its default) is a fault, and so is a file the game cannot do without.
TEST_P(SettingsFaults, AreWhatTheGameWouldNotTake) {
    const SettingsCase& c = GetParam();
    if (c.project) Write("settings/project.json", *c.project);
    if (c.ads) Write("settings/ads.json", *c.ads);
    EXPECT_EQ(AssetCheck::CheckSettings(), c.faults);
}

// Gives the names Layer0 to Layer(count-1), so the limit of 32 can be tried from both sides
// without writing the lists out.
std::string ManyLayers(int count) {
    json layers = json::array();
    for (int i = 0; i < count; ++i) layers.push_back("Layer" + std::to_string(i));
    return json{{"layers", layers}}.dump();
}

// A case that spoils one file pairs it with the valid version of the other, so the expected lines
// can come only from the spoiled one.
const char* const kFineProject = R"({"layers": ["Default", "UI"], "sortingLayers": ["Default", "UI"]})";
const char* const kFineAds = R"({"controller": {"BannerPosition": 1}, "network": {"fillRate": 0.5}})";

// The cases sit on or beyond the limits: 32 layers pass and 33 do not, position 9 is outside 0 to
// 6, and a fill rate of 5 is above 1. An empty 'controller' or 'network' object is accepted, but
// leaving the object out is a fault, so "{}" gives two lines.
INSTANTIATE_TEST_SUITE_P(
    AssetFolder, SettingsFaults,
    ::testing::Values(
        SettingsCase{"Fine", kFineProject, kFineAds, {}}, SettingsCase{"ThirtyTwoLayers", ManyLayers(32), kFineAds, {}},
        SettingsCase{"ThirtyThreeLayers",
                     ManyLayers(33),
                     kFineAds,
                     {"warning: settings/project.json: field 'layers' has more than 32 names"}},
        SettingsCase{"NoProject",
                     std::nullopt,
                     kFineAds,
                     {"settings/project.json: missing (it names the layers and the sorting layers)"}},
        SettingsCase{"NoAds",
                     kFineProject,
                     std::nullopt,
                     {"settings/ads.json: missing (it sets the ad controller and the ad network)"}},
        SettingsCase{"BannerOffTheScreen",
                     kFineProject,
                     R"({"controller": {"BannerPosition": 9}, "network": {}})",
                     {"settings/ads.json: controller field 'BannerPosition' must be a whole number from 0 to 6; the "
                      "default stays"}},
        SettingsCase{"FillRateAboveOne",
                     kFineProject,
                     R"({"controller": {}, "network": {"fillRate": 5}})",
                     {"settings/ads.json: field 'fillRate' must be a number from 0 to 1; the default stays"}},
        SettingsCase{"NoSections",
                     kFineProject,
                     "{}",
                     {"settings/ads.json: no 'controller' object; the built-in ad settings are used",
                      "settings/ads.json: no 'network' object; the ad network uses its defaults"}}),
    [](const ::testing::TestParamInfo<SettingsCase>& c) { return std::string(c.param.name); });

// SetUp gives a root with no files in it. Only the first line is compared, since other checks may
// add theirs after it.
TEST_F(AssetFolder, RunWithNoTableAtAllIsAFault) {
    engine::Log::StartCapture();
    const std::vector<std::string> faults = AssetCheck::Run();
    engine::Log::StopCapture();
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0], "rooms/: no room has a table (Room1.csv ... Room8.csv)");
}

}  // namespace

namespace {

// The built assets with one file taken away or written over, and the one line the check that reads it
// gives: every scene the game loads by name, every template it creates, every camera's view.
struct BrokenFile {
    const char* name;
    const char* path;
    // A function and not a ready text, so the built files are read when the test runs and not when
    // the cases are listed.
    std::string (*content)();  // what is written in its place; null: the file is taken away
    // Takes no arguments, so that the different checks fit one table; a check that needs a room
    // number is wrapped, as CheckRoomOne does.
    std::vector<std::string> (*check)();
    std::string fault;  // a fragment of the one line
};

class BuiltAssetsBroken : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BuiltAssetsBroken, GiveOneLineNamingTheFile) {
    const BrokenFile& c = GetParam();
    BorrowedAssets assets("broken");
    assets.LinkAllBut("");
    if (c.content)
        assets.Write(c.path, c.content());
    else
        assets.Remove(c.path);
    // The root is switched after the file has been changed and before the game boots, so what is
    // looked up from here on comes from the spoiled folder.
    engine::Resources::SetRoot(assets.Root());
    BootGame();
    engine::Log::StartCapture();
    const std::vector<std::string> faults = c.check();
    // The captured log is dropped; ending the capture keeps it from running on into the next test.
    engine::Log::StopCapture();
    // One broken file must give one line. Two lines would mean the same fault is reported twice or
    // that the built assets have another.
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
}

std::vector<std::string> CheckRoomOne() { return AssetCheck::CheckRoom(1); }

// The title screen as built, its camera seeing no height.
std::string SceneWithFlatCamera() {
    std::ifstream in(BuiltAssetsDir() / "scenes" / "Home.json");
    json scene = json::parse(in);
    // A std::function rather than a plain lambda with auto, because the lambda has to call itself
    // by name. It sets every orthographicSize to 0, at whatever depth it lies.
    std::function<void(json&)> flatten = [&](json& j) {
        if (j.is_object() && j.contains("orthographicSize")) j["orthographicSize"] = 0;
        // True for objects and arrays alike; the loop over an object visits its values. Numbers,
        // strings and nulls end the recursion.
        if (j.is_structured())
            for (json& child : j) flatten(child);
    };
    flatten(scene);
    return scene.dump();
}

// A built table as json, to write back changed.
json BuiltJson(const char* relative) {
    // Reads the built file and not the borrowed one, so each change starts from the unspoiled
    // content. If the file cannot be read, json::parse throws and the test fails.
    std::ifstream in(BuiltAssetsDir() / relative);
    return json::parse(in);
}

std::string FrenchWithoutPlay() {
    json table = BuiltJson("lang/fr.json");
    // The id is a single key containing a dot, not a path into nested objects, so erasing it
    // removes exactly one text.
    table.erase("title.play");
    return table.dump();
}

std::string AdNamingNoText() {
    json ads = BuiltJson("settings/ads.json");
    // The headline holds the id of a text. Naming an id that no language has leaves the settings
    // valid as JSON, so the fault comes from the check of the strings.
    ads["network"]["creatives"][0]["headline"] = "ad.nowhere";
    return ads.dump();
}

// Each case is paired with the check that should notice it. A missing scene shows up in the shared
// check, but the flat camera needs CheckLoadable, since Home.json is still there and only a value
// inside it is wrong.
INSTANTIATE_TEST_SUITE_P(
    Faults, BuiltAssetsBroken,
    ::testing::Values(
        BrokenFile{"NoIntro", "scenes/Intro.json", nullptr, AssetCheck::CheckSharedResources,
                   "scenes/Intro.json: the scene 'Intro' that the game loads does not exist"},
        BrokenFile{"NoSplash", "scenes/Splash.json", nullptr, AssetCheck::CheckSharedResources,
                   "scenes/Splash.json: the scene 'Splash'"},
        BrokenFile{"NoHome", "scenes/Home.json", nullptr, AssetCheck::CheckSharedResources,
                   "scenes/Home.json: the scene 'Home'"},
        BrokenFile{"NoMap", "scenes/Map.json", nullptr, AssetCheck::CheckSharedResources,
                   "scenes/Map.json: the scene 'Map'"},
        BrokenFile{"NoAdCard", "templates/Prefabs/Ads/AdCard.json", nullptr, AssetCheck::CheckSharedResources,
                   "templates/Prefabs/Ads/AdCard.json: the template 'Prefabs/Ads/AdCard' that the game creates"},
        BrokenFile{"CameraShowsNoHeight", "scenes/Home.json", SceneWithFlatCamera, AssetCheck::CheckLoadable,
                   "scenes/Home.json: object 'Main Camera': field 'orthographicSize' expects a number above 0"},
        // What every room loads is checked with the room, so a room without it is never entered.
        BrokenFile{"NoDuster", "templates/Prefabs/Tools/Duster.json", nullptr, CheckRoomOne,
                   "the template 'Prefabs/Tools/Duster'"},
        BrokenFile{"NoTutorialHand", "templates/Prefabs/Tutorial/TutorialPointer.json", nullptr, CheckRoomOne,
                   "the template 'Prefabs/Tutorial/TutorialPointer'"},
        // Every language holds every text, and every id a screen or a house ad names has one.
        BrokenFile{"FrenchLacksAText", "lang/fr.json", FrenchWithoutPlay, AssetCheck::CheckStrings,
                   "lang/fr.json: 'title.play' is missing"},
        BrokenFile{"NoGerman", "lang/de.json", nullptr, AssetCheck::CheckStrings, "lang/de.json"},
        BrokenFile{"AdNamesNoText", "settings/ads.json", AdNamingNoText, AssetCheck::CheckStrings,
                   "lang/en.json: no text has the id 'ad.nowhere'"}),
    [](const ::testing::TestParamInfo<BrokenFile>& c) { return std::string(c.param.name); });

// One line per character the font lacks, however often the texts use it; what it draws passes.
TEST(BuiltFonts, NameEachCharacterTheyLackOnce) {
    const fs::path font = BuiltAssetsDir() / "fonts" / "Game-Bold.ttf";
    // The first text has accented letters and a no-break space and must give nothing. The
    // character U+4E2D occurs three times over the other two texts, yet one line is expected. The
    // last argument is the file name put at the start of the line.
    const std::vector<std::string> faults =
        AssetCheck::MissingGlyphs({"Día 1\u00a0! Ça, ü, ß, ã", "\u4e2d \u4e2d", "\u4e2d"}, font, "lang/xx.json");
    EXPECT_EQ(faults, std::vector<std::string>{"lang/xx.json: fonts/Game-Bold.ttf has no glyph for '\u4e2d' (U+4E2D)"});
}

TEST(BuiltAssets, PassEveryCheck) {
    const char* assets = std::getenv("TIDY_ASSETS");
    ASSERT_NE(assets, nullptr);
    engine::Resources::SetRoot(assets);
    BootGame();
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print the faults themselves.
    EXPECT_EQ(AssetCheck::Run(), std::vector<std::string>{});
}

}  // namespace
