#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"

// The first-visit tutorial of a room; its steps arrive with the tutorial itself. Tutorial mode is
// bTutorial true with GameData::TutorialShown 0.
class Tutorial : public engine::Behaviour {
public:
    inline static bool bTutorial = false;
    inline static int TutorialPhase = 0;

    // Ends the tutorial of this room: the behaviour goes with its object's next frame.
    void DestroyTut();

    static void ResetStatics();
    static void Describe(engine::ClassInfo<Tutorial>& info);
};
