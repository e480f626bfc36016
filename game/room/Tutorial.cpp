#include "game/room/Tutorial.h"

#include "engine/core/Object.h"

void Tutorial::DestroyTut() {
    bTutorial = false;
    engine::Destroy(this);
}

void Tutorial::ResetStatics() {
    bTutorial = false;
    TutorialPhase = 0;
}

void Tutorial::Describe(engine::ClassInfo<Tutorial>& info) { info.Message("DestroyTut", &Tutorial::DestroyTut); }
