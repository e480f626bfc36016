#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"

// The sparkles that fly from a finished task to the task counter.
class ParticlesController : public engine::Behaviour {
public:
    static void Describe(engine::ClassInfo<ParticlesController>& info);
};
