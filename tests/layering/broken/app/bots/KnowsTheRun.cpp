// A fixture for the layering check (never compiled): a bot reaching up into the executable's plumbing.
#include "app/bots/Touch.h"
#include "app/run/RunMode.h"
