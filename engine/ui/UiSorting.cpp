#include "engine/ui/UiSorting.h"

#include <algorithm>

#include "engine/core/ProjectSettings.h"

namespace engine {

int UiSorting::DefaultLayer() { return std::max(0, ProjectSettings::SortingLayerIndex("Default")); }

}  // namespace engine
