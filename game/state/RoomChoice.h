#pragma once

// The room the next load of the room scene builds: the map and the next-level button choose it, the
// room set-up reads it. Kept with the game state so the map need not know the room's controller;
// RoomScene inherits it, so every reader names it RoomScene::selectedRoom.
struct RoomChoice {
    inline static int selectedRoom = 1;
};
