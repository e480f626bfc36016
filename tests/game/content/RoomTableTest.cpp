/*
 * Checks the way a room's CSV text becomes a table of item records, the name rules those records
 * use, and the loading of the table for the active room. RoomTableReader gets text made here,
 * mostly a shared header with one or two rows, and must return either a table or one error naming
 * the file, the row and the field. ItemsData is then run on the built assets for Room 1. Since it
 * keeps the active room in a static, the fixture resets the game's statics before each of those
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/Resources.h"
#include "game/GameClasses.h"
#include "game/content/ItemNames.h"
#include "game/content/ItemsData.h"
#include "game/content/RoomTable.h"
#include "tests/TestNames.h"

namespace {

// These are 15 columns, and a row must have as many cells, so the rows below end in runs of commas
// for the cells left empty.
const char* kHeader =
    "key,ACTION,START_POS_ANCHORS,END_POS_ANCHOR,SCALE_X,SCALE_Y,START_ROT,END_ROT,END_SCALE_FACTOR,TOOL,ITEM_HOLDER,"
    "DESTROY_WITH_I_H,ITEMS_LIST,END_POS_ANCHOR2,PREFAB2\n";

struct TableFault {
    const char* rows;
    const char* expected;  // a fragment of the one error line
};

class TableFaults : public ::testing::TestWithParam<TableFault> {};

// A fault in any row must leave the whole table empty, not just drop that row, so a half-read room
// can never be played. The message has to begin with the file's name.
TEST_P(TableFaults, GiveOneErrorNamingFileRowAndFieldAndNoTable) {
    const TableFault f = GetParam();
    RoomTableReader::Result r = RoomTableReader::ReadText(std::string(kHeader) + f.rows, "Room9.csv");
    EXPECT_TRUE(r.table.empty());
    EXPECT_NE(r.error.find(f.expected), std::string::npos) << r.error;
    EXPECT_EQ(r.error.rfind("Room9.csv: ", 0), 0u) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableFaults,
    ::testing::Values(TableFault{"A,move,A1,E1,35,35,0,,1,,,,,,\nA,move,A2,E2,35,35,0,,1,,,,,,\n",
                                 "row 2: field 'key': duplicate key 'A'"},
                      TableFault{"A,fly,A1,E1,35,35,0,,1,,,,,,\n", "row 1: field 'ACTION': unknown action 'fly'"},
                      TableFault{"Cobweb*1,clean,A1,,35,35,0,,1,vacuum,,,,,\n",
                                 "row 1: field 'TOOL': unknown tool 'vacuum'"},
                      TableFault{"A,move,A1,E1,big,35,0,,1,,,,,,\n", "row 1: field 'SCALE_X': not a number"},
                      TableFault{"A,move,A1,E1,35,35,1.5,,1,,,,,,\n", "field 'START_ROT'"},
                      TableFault{"A,move,A1,E1,35,35,0,,1,,,maybe,,,\n", "field 'DESTROY_WITH_I_H'"},
                      TableFault{"A,move,A1,E1\n", "row 1: has 4 cells where the header has 15 (key 'A')"},
                      TableFault{"A,move,,E1,35,35,0,,1,,,,,,\n", "field 'START_POS_ANCHORS'"},
                      TableFault{"A,move,A1,E1,inf,35,0,,1,,,,,,\n", "row 1: field 'SCALE_X': not a number"},
                      TableFault{"A,move,A1,E1,35,nan,0,,1,,,,,,\n", "row 1: field 'SCALE_Y': not a number"},
                      TableFault{"A,move,A1,E1,35,35,0,1e39,1,,,,,,\n", "row 1: field 'END_ROT': not a number"},
                      TableFault{"", "has no rows"}),
    [](const ::testing::TestParamInfo<TableFault>& c) { return testnames::Numbered(c.param.expected, c.index); });

// Faults in the header are reported as row 0. The column is checked by name, so a misspelt one is
// an error and not a value that quietly goes missing.
TEST(RoomTableTest, UnknownColumnAndMissingFileAreErrorsToo) {
    EXPECT_NE(
        RoomTableReader::ReadText("key,COLOUR\nA,red\n", "x.csv").error.find("row 0: field 'COLOUR': unknown column"),
        std::string::npos);
    EXPECT_NE(RoomTableReader::ReadFile("/nonexistent/Room3.csv").error.find("cannot be read"), std::string::npos);
    EXPECT_EQ(RoomTableReader::ReadText(",ACTION\nA,move\n", "x.csv").error,
              "x.csv: row 0: the first column must be 'key', not ''");
}

// Just the key and the start anchor are given. The action falls back to rotate and the scale to
// 45x45. END_ROT keeps a marker value that stands for "as at the start", so EndRotation() gives
// START_ROT until a table sets an angle of its own.
TEST(RoomTableTest, EmptyCellsKeepTheRecordDefaults) {
    RoomTableReader::Result r =
        RoomTableReader::ReadText(std::string(kHeader) + "Picture1,,A15,,,,,,,,,,,,\n", "t.csv");
    ASSERT_EQ(r.error, "");
    const ItemData& d = r.table.at(0).second;
    EXPECT_EQ(d.ACTION, ItemActionType::rotate);
    EXPECT_EQ(d.END_ROT, ItemData::kEndRotKeepsStart);
    EXPECT_EQ(d.EndRotation(), static_cast<float>(d.START_ROT));
    EXPECT_EQ(d.TOOL, ToolType::none);
    EXPECT_EQ(d.SCALE, (engine::Vec2{45, 45}));
    EXPECT_EQ(d.END_SCALE_FACTOR, 1.0f);
}

// The part from "*" on tells apart rows for the same item, because keys must be unique, and is cut
// off to get the name. VariantB changes each "_A", not just the last: "A_A_A" becomes "A_B_B", and
// a name without one stays as it is. Empty pieces of a list are dropped, so stray semicolons do no
// harm.
TEST(ItemNamesTest, KeysVariantsAndLists) {
    EXPECT_EQ(ItemNames::NameOfKey("Cobweb*2"), "Cobweb");
    EXPECT_EQ(ItemNames::NameOfKey("Pillow_A"), "Pillow_A");
    EXPECT_EQ(ItemNames::VariantB("Cup2_A"), "Cup2_B");
    EXPECT_EQ(ItemNames::VariantB("Picture1"), "Picture1");
    EXPECT_EQ(ItemNames::VariantB("A_A_A"), "A_B_B");
    EXPECT_EQ(ItemNames::SplitList("A1;A3"), (std::vector<std::string>{"A1", "A3"}));
    EXPECT_EQ(ItemNames::SplitList(";E2;;"), (std::vector<std::string>{"E2"}));
    EXPECT_TRUE(ItemNames::SplitList("").empty());
}

struct ItemsDataTest : ::testing::Test {
    void SetUp() override {
        const char* assets = std::getenv("TIDY_ASSETS");
        ASSERT_NE(assets, nullptr);
        engine::Resources::SetRoot(assets);
        ResetGameStatics();
    }
};

// Rows are reached by position, counted from 0, so a row added to or moved within Room 1's table
// shifts the indexes used here. The drawer and the sock are two ends of one link: the drawer lists
// Sock1 among its items, and Sock1 names the drawer as its holder.
TEST_F(ItemsDataTest, RoomOneIsTheTableOfTheGame) {
    ItemsData::Init(1);
    ASSERT_EQ(ItemsData::LoadError, "");
    const RoomTable& t = ItemsData::Active();
    ASSERT_EQ(t.size(), 24u);
    EXPECT_EQ(t.front().first, "Cobweb*1");
    EXPECT_EQ(t.back().first, "PictureFrame");
    const ItemData& drawer = t[10].second;
    EXPECT_EQ(t[10].first, "Drawer");
    EXPECT_EQ(drawer.ACTION, ItemActionType::eraseSprite);
    EXPECT_EQ(drawer.ITEMS_LIST, "Benkica;Sweater;Sock2;Sock1;Shorts");
    EXPECT_EQ(drawer.START_ROT, 90);
    EXPECT_EQ(drawer.SCALE, (engine::Vec2{37, 35}));
    const ItemData& sock1 = t[15].second;
    EXPECT_EQ(sock1.START_POS_ANCHORS, "A27;A28;A33");
    EXPECT_TRUE(sock1.DESTROY_WITH_I_H);
    EXPECT_EQ(sock1.ITEM_HOLDER, "Drawer");
    EXPECT_FLOAT_EQ(sock1.END_SCALE_FACTOR, 0.7f);
    EXPECT_EQ(t[0].second.TOOL, ToolType::duster);
    EXPECT_EQ(t[0].second.START_ROT, -45);
    // This row sets no end angle of its own that differs from the start, so both read -45; row 9
    // below carries an explicit -90.
    EXPECT_EQ(t[0].second.EndRotation(), -45);
    EXPECT_EQ(t[9].second.END_ROT, -90);
    EXPECT_EQ(t[9].second.EndRotation(), -90);
}

// A room number outside 1 to 8 changes nothing: Init(0) leaves the pointer null after the reset,
// and Init(9) leaves the table of Room 1 active. Loading the same room again must keep both the
// table's address and the changes made to it.
TEST_F(ItemsDataTest, FillsOnceAndIgnoresRoomsOutsideOneToEight) {
    ItemsData::Init(0);
    EXPECT_EQ(ItemsData::ActiveRoom, nullptr);
    ItemsData::Init(1);
    RoomTable* first = ItemsData::ActiveRoom;
    first->front().second.START_ROT = 123;  // a refill would overwrite this
    ItemsData::Init(1);
    EXPECT_EQ(ItemsData::ActiveRoom, first);
    EXPECT_EQ(ItemsData::Active().front().second.START_ROT, 123);
    ItemsData::Init(9);
    EXPECT_EQ(ItemsData::ActiveRoom, first);
}

}  // namespace
