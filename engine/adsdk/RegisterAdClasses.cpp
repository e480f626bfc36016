/*
 * Puts AdCard in the class registry under the text name "AdCard".
 */
#include "engine/adsdk/RegisterAdClasses.h"

#include "engine/adsdk/AdCard.h"
#include "engine/core/ClassRegistry.h"

namespace engine {

void RegisterAdClasses() { ClassRegistry::Register<AdCard>("AdCard"); }

}  // namespace engine
