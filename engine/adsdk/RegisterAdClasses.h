#pragma once

namespace engine {

// The behaviours of the ad module that scene and template files may name.
void RegisterAdClasses();

}  // namespace engine
