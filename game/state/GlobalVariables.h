#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"

// App-wide flags on a scene object of the first scene that survives every scene load.
class GlobalVariables : public engine::Behaviour {
public:
    inline static std::string applicationID;
    inline static bool firstTimeMainScene = false;

    // The store identifier of the app: a build setting, written into the scene that carries this.
    std::string storeIdentifier = "com.tidyrooms.game";

    // Runs when created: clears the first-visit flag and keeps this object across scene loads.
    void OnCreate() override;

    static void Describe(engine::ClassInfo<GlobalVariables>& info);
};
