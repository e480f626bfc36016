/*
 * Keeps the room tables in shared statics and decides whether a room can be played. Init fills a
 * room's table when it is empty and points ActiveRoom at it; Active then hands that table out, or
 * an empty one while none is set. Playable judges the content separately through AssetCheck, and
 * Init does not consult its verdict.
 */
#include "game/content/ItemsData.h"

#include <algorithm>

#include "engine/core/ClassLoadValues.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/content/AssetCheck.h"
#include "game/state/GameStatics.h"

namespace {
const RoomTable kEmpty;
}

bool ItemsData::HasContent(int room) {
    return IsRoomNumber(room) &&
           engine::Resources::Exists(engine::Resources::Kind::Room, RoomTableReader::RoomFileName(room));
}

void ItemsData::Init(int room) {
    // A number out of range leaves the previous ActiveRoom and LoadError as they were.
    if (!IsRoomNumber(room)) return;
    RoomTable& table = Rooms[static_cast<size_t>(room - 1)];
    LoadError.clear();
    if (table.empty()) {
        const std::shared_ptr<const RoomTableReader::Result> read = RoomTableReader::ReadRoom(room);
        // Not logged here: the room's check has said it already.
        if (!read->error.empty()) LoadError = read->error;
        table = read->table;
    }
    ActiveRoom = &table;
}

bool ItemsData::Playable(int room) {
    if (!IsRoomNumber(room)) return false;
    // 0 means not checked yet, 1 playable, -1 refused; a stored verdict skips the check, so its
    // faults are not logged again.
    int& verdict = Checked[static_cast<size_t>(room - 1)];
    if (verdict == 0) {
        const std::vector<std::string> faults = AssetCheck::CheckRoom(room);
        for (const std::string& fault : faults) engine::Log::Warning(fault);
        if (!faults.empty())
            engine::Log::Warning("room " + std::to_string(room) +
                                 " cannot be played: its content has the faults above");
        verdict = faults.empty() ? 1 : -1;
    }
    return verdict > 0;
}

// Rooms still at 0 do not count as refused.
bool ItemsData::AnyRefused() { return std::find(Checked.begin(), Checked.end(), -1) != Checked.end(); }

const RoomTable& ItemsData::Active() { return ActiveRoom ? *ActiveRoom : kEmpty; }

namespace {
engine::ClassLoadValues classLoad{GameStatics(), ItemsData::Rooms, ItemsData::ActiveRoom, ItemsData::LoadError,
                                  ItemsData::Checked};
}  // namespace
