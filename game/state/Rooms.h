#pragma once

// The game's rooms are numbered 1 to kRoomCount; every room table, card and saved level index uses
// these numbers.
constexpr int kRoomCount = 8;

constexpr bool IsRoomNumber(int room) { return room >= 1 && room <= kRoomCount; }

// What the player calls each room, on its carousel card and in messages; "" outside 1 to kRoomCount.
constexpr const char* RoomTitle(int room) {
    constexpr const char* kTitles[kRoomCount] = {"Bedroom", "Bathroom", "Kitchen", "Living room",
                                                 "Study",   "Nursery",  "Hall",    "Dressing room"};
    return IsRoomNumber(room) ? kTitles[room - 1] : "";
}
