#pragma once

// The game's rooms are numbered 1 to kRoomCount; every room table, card and saved level index uses
// these numbers.
constexpr int kRoomCount = 8;

constexpr bool IsRoomNumber(int room) { return room >= 1 && room <= kRoomCount; }
