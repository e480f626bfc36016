#include "game/room/ParticlesController.h"

void ParticlesController::Describe(engine::ClassInfo<ParticlesController>&) {}
