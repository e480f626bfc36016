// A fixture for the layering check (never compiled): the game state reaching up into the room.
#include "game/state/GameData.h"
#include "game/room/Tutorial.h"
