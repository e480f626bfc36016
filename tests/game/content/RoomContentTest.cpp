// Every built room table against the puzzle it must tell: the keys in table order with their actions,
// and the holders, dependency lists, alternative end anchors and end scales of the rows that carry one.
// The expectations are data (RoomContent/RoomN.txt); a room whose table is not built yet is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TextFile.h"
#include "engine/scene/Resources.h"
#include "game/GameClasses.h"
#include "game/content/ItemsData.h"

namespace {

// The file states its row count apart from its key lines, so a key line that was lost or added by
// mistake shows up as a mismatch between rows and keys.size().
struct Expected {
    size_t rows = 0;
    std::vector<std::pair<std::string, std::string>> keys;             // key, action name
    std::map<std::string, std::map<std::string, std::string>> fields;  // key -> column -> value
    std::string error;
};

// Takes the expectations line by line, the first word choosing what the rest means. On an
// unreadable file or line it returns at once with error set and whatever was read so far, so a
// caller must look at error before using the other fields.
Expected ReadExpected(const std::filesystem::path& file) {
    Expected e;
    std::string text;
    if (!engine::TextFile::Read(file, text, e.error)) return e;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind, key, value, column;
        words >> kind;
        if (kind == "rows") {
            words >> e.rows;
        } else if (kind == "key" && words >> key >> value) {
            // Kept as a list and not as a map, because the position of a key is compared with the
            // position of its row in the table.
            e.keys.emplace_back(key, value);
        } else if (kind == "row" && words >> key >> column >> value) {
            // A value is a single word, so an empty one cannot be written here: the extraction
            // would fail and the line would end in the error branch. A second line for the same
            // key and column replaces the first.
            e.fields[key][column] = value;
        } else {
            e.error = file.string() + ": cannot read '" + line + "'";
            return e;
        }
    }
    return e;
}

// The telling columns as the table holds them, written the way the expectations write them.
std::map<std::string, std::string> TellingFields(const ItemData& d) {
    // A stream writes 1.0f as "1" and 0.7f as "0.7", which is how the expectations spell them;
    // std::to_string would give "1.000000".
    std::ostringstream scale;
    scale << d.END_SCALE_FACTOR;
    return {{"ITEM_HOLDER", d.ITEM_HOLDER},
            {"DESTROY_WITH_I_H", d.DESTROY_WITH_I_H ? "true" : "false"},
            {"ITEMS_LIST", d.ITEMS_LIST},
            {"END_POS_ANCHOR2", d.END_POS_ANCHOR2},
            {"PREFAB2", d.PREFAB2},
            {"END_SCALE_FACTOR", scale.str()},
            {"END_POS_ANCHOR", d.END_POS_ANCHOR}};
}

// What a row that tells nothing must hold: no holder, no list, no alternative, its authored size.
const std::map<std::string, std::string> kDefaults = {
    {"ITEM_HOLDER", ""}, {"ITEMS_LIST", ""}, {"END_POS_ANCHOR2", ""}, {"PREFAB2", ""}, {"END_SCALE_FACTOR", "1"}};

class RoomContent : public ::testing::TestWithParam<int> {
protected:
    // A failed ASSERT here leaves SetUp early, and gtest then skips the test body but still calls
    // TearDown.
    void SetUp() override {
        const char* assets = std::getenv("TIDY_ASSETS");
        const char* source = std::getenv("TIDY_SOURCE");
        ASSERT_NE(assets, nullptr);
        ASSERT_NE(source, nullptr);
        engine::Resources::SetRoot(assets);
        ResetGameStatics();
        expectationFile = std::filesystem::path(source) / "tests/game/content/RoomContent" /
                          ("Room" + std::to_string(GetParam()) + ".txt");
    }
    void TearDown() override { ResetGameStatics(); }
    std::filesystem::path expectationFile;
};

TEST_P(RoomContent, TableTellsThePuzzleOfItsRoom) {
    const int room = GetParam();
    if (!engine::Resources::Exists(engine::Resources::Kind::Room, "Room" + std::to_string(room) + ".csv")) {
        GTEST_SKIP() << "room " << room << " has no table yet";
    }
    const Expected e = ReadExpected(expectationFile);
    ASSERT_EQ(e.error, "");
    ASSERT_EQ(e.keys.size(), e.rows) << expectationFile;

    ItemsData::Init(room);
    ASSERT_EQ(ItemsData::LoadError, "");
    const RoomTable& table = ItemsData::Active();
    // Has to stop the test on a mismatch, because the loop below uses the same index for the table
    // and for e.keys.
    ASSERT_EQ(table.size(), e.rows);

    std::set<std::string> told;
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& [key, data] = table[i];
        SCOPED_TRACE("room " + std::to_string(room) + " row " + std::to_string(i + 1) + " '" + key + "'");
        EXPECT_EQ(key, e.keys[i].first);
        EXPECT_EQ(engine::EnumNames<ItemActionType>::Get().at(static_cast<size_t>(data.ACTION)), e.keys[i].second);
        const std::map<std::string, std::string> actual = TellingFields(data);
        const auto expected = e.fields.find(key);
        // A column the expectations don't name must hold its default. A row told only by its
        // ITEM_HOLDER, for example, must still have an empty ITEMS_LIST and the scale "1".
        for (const auto& [column, value] : kDefaults) {
            const bool named = expected != e.fields.end() && expected->second.count(column);
            EXPECT_EQ(actual.at(column), named ? expected->second.at(column) : value) << column;
        }
        if (expected == e.fields.end()) continue;
        told.insert(key);
        // Covers the columns without an entry in kDefaults too: DESTROY_WITH_I_H and
        // END_POS_ANCHOR are checked just for the rows that name them.
        for (const auto& [column, value] : expected->second) {
            ASSERT_TRUE(actual.count(column)) << "the expectations name an unknown column " << column;
            EXPECT_EQ(actual.at(column), value) << column;
        }
    }
    // A misspelt key in a "row" line would otherwise be passed over in silence, since the loop
    // above looks fields up by the table's keys.
    for (const auto& [key, unused] : e.fields) EXPECT_TRUE(told.count(key)) << "no row has the key " << key;
}

// The end of Range is exclusive, so this runs rooms 1 to 8.
INSTANTIATE_TEST_SUITE_P(AllRooms, RoomContent, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& p) { return "Room" + std::to_string(p.param); });

}  // namespace
