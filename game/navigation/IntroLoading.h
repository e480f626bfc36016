#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"

// The first scene's controller: while the logo plays it creates the objects kept for the whole run
// (sound manager, back-key stack, global variables), and the logo's last animation event hands over
// to the loading screen.
class IntroLoading : public engine::Behaviour {
public:
    // Runs when the intro scene is built: the run's persistent objects, made once.
    void OnCreate() override;

    // Called by the intro animation when it is over; only its first call loads "Splash".
    void LoadSpashScreen();

    // The objects kept across loads for the whole run (sound manager, back-key stack, global
    // variables, ads): the intro scene makes them, and --scene's start-up shortcut too, so any scene
    // can be started on its own. Each is made once per run.
    static void CreateStartupObjects();

    static void Describe(engine::ClassInfo<IntroLoading>& info);

private:
    bool splashRequested_ = false;
};
