// A fixture for the layering check (never compiled): a screen reaching up to the game's root.
#include "game/audio/SoundManager.h"
#include "game/GameClasses.h"
