#include "game/state/GlobalVariables.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"

void GlobalVariables::OnCreate() {
    firstTimeMainScene = false;
    object().MarkPersistent();
    applicationID = storeIdentifier;
}

void GlobalVariables::ResetStatics() {
    applicationID.clear();
    firstTimeMainScene = false;
}

void GlobalVariables::Describe(engine::ClassInfo<GlobalVariables>& info) {
    info.Field("storeIdentifier", &GlobalVariables::storeIdentifier);
}
