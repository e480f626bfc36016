/*
 * Asks each OverlayPanel found in the current world, stopping at the first in sight.
 */
#include "game/navigation/OverlayPanel.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

bool OverlayPanel::AnyInSight() {
    for (const OverlayPanel* panel : engine::World::Current().FindBehaviours<OverlayPanel>()) {
        if (panel->InSight()) return true;
    }
    return false;
}
