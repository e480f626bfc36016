#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/content/ItemData.h"

// A room's table: its rows in table order, each a key and its record. Entries are never removed.
using RoomTable = std::vector<std::pair<std::string, ItemData>>;

// Reads a room table file: CSV with a header row naming the columns (key first, then any of the
// ItemData columns; SCALE is written as SCALE_X and SCALE_Y); an empty cell keeps the default.
// Any fault gives one error naming the file, the row and the field, and no table at all, so a
// half-read room is never played.
class RoomTableReader {
public:
    struct Result {
        RoomTable table;
        std::string error;  // empty when the table was read
        // The columns the header leaves out. Fine for a fixture; a room's own table has them all, or
        // every row would quietly take that column's default.
        std::vector<std::string> missingColumns;
    };
    // Faults name the file as `name` when one is given ("rooms/Room1.csv"), else by its path.
    static Result ReadFile(const std::filesystem::path& path, const std::string& name = "");
    static Result ReadText(const std::string& text, const std::string& source);
    // A room's own table (Resources' rooms/Room<n>.csv, its faults naming it so), read once per asset
    // root and shared: the room's check, the room and the bot all use this one copy.
    static std::shared_ptr<const Result> ReadRoom(int room);
    static std::string RoomFileName(int room);  // "Room<n>.csv", the Kind::Room resource path
};
