#pragma once
#include <array>
#include <string>

#include "game/content/RoomTable.h"
#include "game/state/Rooms.h"

// The room tables, one per room. A table is filled from its data file the first time its room is chosen
// and reused for the rest of the run.
class ItemsData {
public:
    inline static std::array<RoomTable, kRoomCount> Rooms;
    inline static RoomTable* ActiveRoom = nullptr;  // one of Rooms, never a copy; empty until Init
    // Why the last Init found no content ("" when it did).
    inline static std::string LoadError;
    inline static std::array<int, kRoomCount> Checked{};  // 0 not yet, 1 playable, -1 refused

    static void Init(int room);
    // Whether the room passes every check of its content; the first call for a room runs the checks
    // and warns of each fault once, then that the room cannot be played; later calls in the run answer
    // from that.
    static bool Playable(int room);
    // Some room was refused for its content in this run (a run that meets one fails).
    static bool AnyRefused();
    static const RoomTable& Active();
    // A room has content once its table is among the assets; the others are "coming soon".
    static bool HasContent(int room);
};
