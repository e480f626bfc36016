#include "Boot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnimClasses.h"
#include "engine/core/World.h"
#include "engine/fx/RegisterFxClasses.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/render/RenderClasses.h"
#include "engine/sound/RegisterSoundClasses.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiClasses.h"
#include "game/GameClasses.h"

void RegisterEverything() {
    engine::RegisterRenderClasses();
    engine::RegisterPhysicsClasses();
    engine::RegisterUiClasses();
    engine::RegisterAnimClasses();
    engine::RegisterFxClasses();
    engine::RegisterSoundClasses();
    RegisterGameClasses();
    ResetGameStatics();
}

void InstallSystems(engine::World& world) {
    engine::EventSystem::Install(world);
    engine::AnimationSystem::Install(world);
}
