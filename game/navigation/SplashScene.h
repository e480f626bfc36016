#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Image;
struct AsyncLoad;
}  // namespace engine

// The loading screen: counts the launch under "appStartedNumber", fills "ProgressBar" in twenty steps
// of 0.05 s and then loads the title screen. Nothing on it can be touched or skipped.
class SplashScene : public engine::Behaviour {
public:
    int appStartedNumber = 0;
    std::shared_ptr<const engine::AsyncLoad> progress;  // never set: the screen loads synchronously
    engine::Ref<engine::Image> progressBar;
    float myProgress = 0;
    std::string sceneToLoad;

    // Runs before the first frame: the launch is counted and the bar starts filling.
    void OnStart() override;

    static void Describe(engine::ClassInfo<SplashScene>& info);

private:
    // Ends with the load of sceneToLoad once the bar is full.
    engine::Sequence LoadNewScene();
};
