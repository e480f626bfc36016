/*
 * Reads a room's CSV table into ItemRow records and checks each cell that has a fixed form. The
 * header row maps column names to positions, so columns may come in any order and extra ones are
 * ignored. Each later line is split, checked and converted; the first bad cell ends the load with
 * a message and no table. Anchor, holder and tool names are passed on as text, without a check
 * that they exist.
 */
#include "tools/roompreview/RoomTable.h"

#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <set>

namespace {

// Every name here must be in the header, even if all its cells are empty. Load relies on that
// check when it looks cells up by name.
const std::array<std::string, 15> kColumns = {
    "key",         "ACTION",           "START_POS_ANCHORS", "END_POS_ANCHOR",   "SCALE_X",
    "SCALE_Y",     "START_ROT",        "END_ROT",           "END_SCALE_FACTOR", "TOOL",
    "ITEM_HOLDER", "DESTROY_WITH_I_H", "ITEMS_LIST",        "END_POS_ANCHOR2",  "PREFAB2"};

// Compared exactly, including case. An empty ACTION cell becomes "rotate" before this check.
const std::set<std::string> kActions = {
    "rotate", "move", "moveAndChangeSprite", "dispose", "clean", "changeSprite", "eraseSprite", "hide", "none"};

// Keeps empty cells, because their position matters: "a,,b" gives three cells, "a," gives two, and
// an empty line gives one empty cell.
std::vector<std::string> SplitCells(const std::string& line, char separator) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        const size_t at = line.find(separator, start);
        cells.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return cells;
}

// "A1;;A2;" gives A1 and A2, and an empty cell gives an empty list.
std::vector<std::string> SplitList(const std::string& cell) {
    std::vector<std::string> items;
    for (const std::string& item : SplitCells(cell, ';')) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// An empty cell takes the fallback. Otherwise the whole cell must be a number: "45px" leaves text
// over and fails, and so does " 45", since from_chars skips no spaces.
bool ParseFloat(const std::string& cell, float fallback, float& value) {
    if (cell.empty()) {
        value = fallback;
        return true;
    }
    const char* end = cell.data() + cell.size();
    const auto [ptr, ec] = std::from_chars(cell.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// Without a "*", find returns npos and substr keeps the whole key.
std::string ItemRow::Name() const { return key.substr(0, key.find('*')); }

// The part from "*" on is dropped first: "Pillow_A*2" gives "Pillow_B".
std::string ItemRow::VariantName() const { return ReplaceAll(Name(), "_A", "_B"); }

std::optional<RoomTable> RoomTable::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string line;
    if (!std::getline(file, line)) {
        error = path + ": no header row";
        return std::nullopt;
    }
    // getline leaves the carriage return of Windows line ends in place, and it would become part
    // of the last column's name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::map<std::string, size_t> column;
    const std::vector<std::string> header = SplitCells(line, ',');
    for (size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
    for (const std::string& name : kColumns) {
        if (column.count(name) == 0) {
            error = path + ": header has no column " + name;
            return std::nullopt;
        }
    }

    RoomTable table;
    std::set<std::string> keys;
    for (int rowNo = 2; std::getline(file, line); ++rowNo) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> cells = SplitCells(line, ',');
        // Equal counts keep every column position inside `cells` for the lookups below.
        if (cells.size() != header.size()) {
            error = path + ": row " + std::to_string(rowNo) + " has " + std::to_string(cells.size()) +
                    " cells, the header " + std::to_string(header.size());
            return std::nullopt;
        }
        const auto cell = [&](const std::string& name) -> const std::string& { return cells[column[name]]; };
        // Sets the message and returns nullopt, so that a failed check can report and leave Load
        // in one statement.
        const auto bad = [&](const std::string& name) {
            error = path + ": row " + std::to_string(rowNo) + ", column " + name + ": bad value \"" + cell(name) + "\"";
            return std::nullopt;
        };

        ItemRow row;
        row.key = cell("key");
        // Keys must be unique in full: "Cobweb*2" and "Cobweb*3" can stand side by side although
        // both have the name "Cobweb".
        if (row.key.empty() || !keys.insert(row.key).second) return bad("key");
        row.action = cell("ACTION").empty() ? "rotate" : cell("ACTION");
        if (kActions.count(row.action) == 0) return bad("ACTION");
        row.startAnchors = SplitList(cell("START_POS_ANCHORS"));
        if (row.startAnchors.empty()) return bad("START_POS_ANCHORS");
        row.endAnchor = cell("END_POS_ANCHOR");
        if (!ParseFloat(cell("SCALE_X"), 45.0f, row.scaleX)) return bad("SCALE_X");
        if (!ParseFloat(cell("SCALE_Y"), 45.0f, row.scaleY)) return bad("SCALE_Y");
        if (!ParseFloat(cell("START_ROT"), 0.0f, row.startRot)) return bad("START_ROT");
        // An empty END_ROT becomes -999, which EffectiveEndRot reads as keeping the start
        // rotation.
        if (!ParseFloat(cell("END_ROT"), -999.0f, row.endRot)) return bad("END_ROT");
        if (!ParseFloat(cell("END_SCALE_FACTOR"), 1.0f, row.endScaleFactor)) return bad("END_SCALE_FACTOR");
        row.tool = cell("TOOL");
        row.itemHolder = cell("ITEM_HOLDER");
        const std::string& destroy = cell("DESTROY_WITH_I_H");
        // Only these exact spellings pass, so "TRUE" is an error; an empty cell means false.
        if (destroy != "" && destroy != "true" && destroy != "false") return bad("DESTROY_WITH_I_H");
        row.destroyWithItemHolder = destroy == "true";
        row.itemsList = SplitList(cell("ITEMS_LIST"));
        row.endAnchor2 = SplitList(cell("END_POS_ANCHOR2"));
        row.prefab2 = SplitList(cell("PREFAB2"));
        table.rows.push_back(std::move(row));
    }
    if (table.rows.empty()) {
        error = path + ": no rows";
        return std::nullopt;
    }
    return table;
}
