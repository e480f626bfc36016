// A fixture for the layering check (never compiled): the game reaching up into the app.
#include "game/navigation/MenuManager.h"
#include "app/Options.h"
