// A fixture for the layering check (never compiled): physics reaching into rendering.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
