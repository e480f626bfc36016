// A fixture for the layering check (never compiled): the game state reaching up into the room.
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
