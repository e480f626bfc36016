// A fixture for the layering check (never compiled): sound reaching sideways into the ads.
#include "game/ads/AdController.h"
#include "game/state/PrefKeys.h"
