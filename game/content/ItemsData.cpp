#include "game/content/ItemsData.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {
const RoomTable kEmpty;
}

std::string ItemsData::TablePath(int room) {
    return engine::Resources::FileFor(engine::Resources::Kind::Room, "Room" + std::to_string(room) + ".csv")
        .value_or("")
        .string();
}

bool ItemsData::HasContent(int room) {
    return room >= 1 && room <= 8 && engine::Resources::Exists(engine::Resources::Kind::Room, "Room" + std::to_string(room) + ".csv");
}

void ItemsData::Init(int room) {
    if (room < 1 || room > 8) return;
    RoomTable& table = Rooms[static_cast<size_t>(room - 1)];
    LoadError.clear();
    if (table.empty()) {
        RoomTableReader::Result read = RoomTableReader::ReadFile(TablePath(room));
        if (!read.error.empty()) {
            LoadError = read.error;
            engine::Log::Warning(read.error);
        }
        table = std::move(read.table);
    }
    ActiveRoom = &table;
}

const RoomTable& ItemsData::Active() { return ActiveRoom ? *ActiveRoom : kEmpty; }

void ItemsData::ResetStatics() {
    for (RoomTable& t : Rooms) t.clear();
    ActiveRoom = nullptr;
    LoadError.clear();
}
