/*
 * Copies the identifier the scene carries into a static when the object is created, so it can be
 * read without finding the object.
 */
#include "game/state/GlobalVariables.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "game/state/GameStatics.h"

void GlobalVariables::OnCreate() {
    firstTimeMainScene = false;
    object().MarkPersistent();
    applicationID = storeIdentifier;
}

namespace {
engine::ClassLoadValues classLoad{GameStatics(), GlobalVariables::applicationID, GlobalVariables::firstTimeMainScene};
}  // namespace

void GlobalVariables::Describe(engine::ClassInfo<GlobalVariables>& info) {
    info.Field("storeIdentifier", &GlobalVariables::storeIdentifier);
}
