// A fixture for the layering check (never compiled): the game reaching up into the app.
#include "app/Options.h"
#include "game/navigation/MenuManager.h"
