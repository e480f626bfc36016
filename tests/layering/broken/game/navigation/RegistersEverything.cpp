// A fixture for the layering check (never compiled): a screen reaching up to the game's root.
#include "game/GameClasses.h"
#include "game/audio/SoundManager.h"
