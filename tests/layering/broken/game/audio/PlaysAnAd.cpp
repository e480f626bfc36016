// A fixture for the layering check (never compiled): sound reaching sideways into the ads.
#include "game/state/PrefKeys.h"
#include "game/ads/AdController.h"
