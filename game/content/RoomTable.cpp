/*
 * Reads a room's CSV text into rows of ItemData, stopping at the first fault. ReadRoom keeps one
 * shared Result per room file through a cache, ReadFile loads the text and ReadText does the
 * parsing. There the header is checked first, because the rows rely on it: each line is split into
 * cells and SetCell stores each cell under its column's name. A Result holds either a table or an
 * error, and a good one also lists the columns the header left out.
 */
#include "game/content/RoomTable.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/NumberText.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ResourceCache.h"

namespace {

// Commas inside quotes belong to the cell and a doubled quote stands for one quote: a,"x,""y""",
// splits into a, then x,"y", then an empty cell.
std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    // The last cell has no comma after it. This also means the result has at least one cell, so
    // callers may read cells[0].
    cells.push_back(cell);
    return cells;
}

// from_chars also reads "inf" and "nan", which no cell may hold.
bool ParseFloat(const std::string& s, float& out) { return engine::ParseFloat(s, out) && std::isfinite(out); }

bool ParseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The number must use up the whole cell, so "90.5" and "12a" are refused.
    return ec == std::errc() && ptr == end;
}

template <class E>
bool ParseEnum(const std::string& s, E& out) {
    const auto& names = engine::EnumNames<E>::Get();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == s) {
            // The position in the name list is taken as the enum value, so the names must stand in
            // enum order, counted from zero.
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

const std::set<std::string>& KnownColumns() {
    static const std::set<std::string> columns = {
        "key",         "ACTION",           "START_POS_ANCHORS", "END_POS_ANCHOR",   "SCALE_X",
        "SCALE_Y",     "START_ROT",        "END_ROT",           "END_SCALE_FACTOR", "TOOL",
        "ITEM_HOLDER", "DESTROY_WITH_I_H", "ITEMS_LIST",        "END_POS_ANCHOR2",  "PREFAB2"};
    return columns;
}

// Sets one cell of a record; returns what is wrong with it, or "".
std::string SetCell(ItemData& d, const std::string& column, const std::string& v) {
    // Comes before any parsing, so an empty cell keeps the record's default instead of failing as
    // a bad number.
    if (v.empty()) return "";
    if (column == "ACTION") return ParseEnum(v, d.ACTION) ? "" : "unknown action '" + v + "'";
    if (column == "TOOL") return ParseEnum(v, d.TOOL) ? "" : "unknown tool '" + v + "'";
    if (column == "SCALE_X") return ParseFloat(v, d.SCALE.x) ? "" : "not a number: '" + v + "'";
    if (column == "SCALE_Y") return ParseFloat(v, d.SCALE.y) ? "" : "not a number: '" + v + "'";
    if (column == "START_ROT") return ParseInt(v, d.START_ROT) ? "" : "not a whole number of degrees: '" + v + "'";
    if (column == "END_ROT") return ParseFloat(v, d.END_ROT) ? "" : "not a number: '" + v + "'";
    if (column == "END_SCALE_FACTOR") return ParseFloat(v, d.END_SCALE_FACTOR) ? "" : "not a number: '" + v + "'";
    if (column == "DESTROY_WITH_I_H") {
        // Only these exact spellings count; "True" is refused.
        if (v == "true" || v == "1")
            d.DESTROY_WITH_I_H = true;
        else if (v == "false" || v == "0")
            d.DESTROY_WITH_I_H = false;
        else
            return "expects true or false, not '" + v + "'";
        return "";
    }
    if (column == "START_POS_ANCHORS")
        d.START_POS_ANCHORS = v;
    else if (column == "END_POS_ANCHOR")
        d.END_POS_ANCHOR = v;
    else if (column == "ITEM_HOLDER")
        d.ITEM_HOLDER = v;
    else if (column == "ITEMS_LIST")
        d.ITEMS_LIST = v;
    else if (column == "END_POS_ANCHOR2")
        d.END_POS_ANCHOR2 = v;
    else if (column == "PREFAB2")
        d.PREFAB2 = v;
    // A column name not handled above would end here without a word, so a column added to
    // KnownColumns needs its branch in this function too.
    return "";
}

}  // namespace

RoomTableReader::Result RoomTableReader::ReadFile(const std::filesystem::path& path, const std::string& name) {
    const std::string source = name.empty() ? path.string() : name;
    std::string text, error;
    if (!engine::TextFile::Read(path, text, error, source)) return {{}, error, {}};
    return ReadText(text, source);
}

std::string RoomTableReader::RoomFileName(int room) { return "Room" + std::to_string(room) + ".csv"; }

std::shared_ptr<const RoomTableReader::Result> RoomTableReader::ReadRoom(int room) {
    // The result, fault and all, is what is kept: whoever asks again gets the same words.
    static engine::ResourceCache<Result> tables(
        [](engine::Resources::Kind, const std::filesystem::path& file, std::string_view resourcePath, std::string&) {
            return std::make_shared<const Result>(ReadFile(file, "rooms/" + std::string(resourcePath)));
        });
    std::string unused;
    std::shared_ptr<const Result> read = tables.Get(engine::Resources::Kind::Room, RoomFileName(room), unused);
    // A null from the cache becomes an empty table with the message Get left, so callers need not
    // test the pointer.
    return read ? read : std::make_shared<const Result>(Result{{}, unused, {}});
}

RoomTableReader::Result RoomTableReader::ReadText(const std::string& text, const std::string& source) {
    std::istringstream lines(text);
    std::string line;
    // Counts data rows only: blank lines, '#' lines and the header are left out, and header faults
    // are reported as row 0.
    int row = 0;
    std::vector<std::string> header;
    RoomTable table;
    std::set<std::string> keys;
    std::vector<std::string> missing;
    // A fault of the whole row names no field.
    auto fail = [&](int r, const std::string& field, const std::string& message) {
        const std::string where = field.empty() ? "" : "field '" + field + "': ";
        return Result{{}, source + ": row " + std::to_string(r) + ": " + where + message, {}};
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitCsvLine(line);
        // True only for the first line that is neither blank nor a comment, since a split line has
        // at least one cell.
        if (header.empty()) {
            header = cells;
            if (header.empty() || header[0] != "key")
                return fail(0, "", "the first column must be 'key', not '" + (header.empty() ? "" : header[0]) + "'");
            std::set<std::string> seen;
            for (const std::string& h : header) {
                if (!KnownColumns().count(h)) return fail(0, h, "unknown column");
                if (!seen.insert(h).second) return fail(0, h, "column given twice");
            }
            // Left-out columns are listed, not refused; the caller decides whether they matter.
            for (const std::string& known : KnownColumns())
                if (!seen.count(known)) missing.push_back(known);
            continue;
        }
        ++row;
        // Must come before the loop below, which uses one index for both header and cells.
        if (cells.size() != header.size())
            return fail(row, "",
                        "has " + std::to_string(cells.size()) + " cells where the header has " +
                            std::to_string(header.size()) + " (key '" + cells[0] + "')");
        const std::string& key = cells[0];
        if (key.empty()) return fail(row, "key", "empty key");
        if (!keys.insert(key).second) return fail(row, "key", "duplicate key '" + key + "'");
        ItemData d;
        // Starts at 1 because column 0 is the key, which SetCell does not handle.
        for (size_t c = 1; c < header.size(); ++c) {
            const std::string problem = SetCell(d, header[c], cells[c]);
            if (!problem.empty()) return fail(row, header[c], problem);
        }
        // Also catches a header without this column: its first data row fails here.
        if (d.START_POS_ANCHORS.empty()) return fail(row, "START_POS_ANCHORS", "every item needs a start anchor");
        table.emplace_back(key, d);
    }
    if (header.empty()) return {{}, source + ": the room table is empty", {}};
    if (table.empty()) return {{}, source + ": the room table has no rows", {}};
    return {std::move(table), "", std::move(missing)};
}
