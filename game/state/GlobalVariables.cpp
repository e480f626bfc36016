/*
 * Makes its scene object persistent and copies the identifier configured on it into a static, so
 * it can be read without a reference to the object.
 */
#include "game/state/GlobalVariables.h"

#include "engine/core/ClassLoadValues.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"

void GlobalVariables::OnCreate() {
    firstTimeMainScene = false;
    object().MarkPersistent();
    // Each instance created overwrites the shared value with its own.
    applicationID = storeIdentifier;
}

namespace {
engine::ClassLoadValues classLoad{GlobalVariables::applicationID, GlobalVariables::firstTimeMainScene};
}  // namespace

void GlobalVariables::ResetStatics() { classLoad.Restore(); }

void GlobalVariables::Describe(engine::ClassInfo<GlobalVariables>& info) {
    info.Field("storeIdentifier", &GlobalVariables::storeIdentifier);
}
