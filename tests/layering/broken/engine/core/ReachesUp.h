#pragma once
// A fixture for the layering check (never compiled): an engine header that reaches into the game.
#include "game/room/Item.h"
