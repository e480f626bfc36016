#include "game/navigation/SplashScene.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/state/PrefKeys.h"

using namespace engine;

void SplashScene::OnStart() {
    sceneToLoad = "Home";
    if (Object* bar = World::Current().Find("ProgressBar")) progressBar = BehaviourRefOf<Image>(bar);
    // Not saved here: the store flushes on its own, and the first "Home" reads it in this run.
    appStartedNumber = PrefKeys::AddToCounter(PrefKeys::AppStartedNumber, 1);
    StartSequence("LoadNewScene", LoadNewScene());
}

Sequence SplashScene::LoadNewScene() {
    while (true) {
        if (myProgress >= 1.0f) {
            SceneManager::LoadScene(sceneToLoad);
            co_return;
        }
        myProgress += 0.05f;
        if (progressBar) progressBar->SetFillAmount(myProgress);
        co_await WaitSeconds(0.05f);
    }
}

void SplashScene::Describe(ClassInfo<SplashScene>& info) {
    info.Field("progressBar", &SplashScene::progressBar);
    info.Sequence("LoadNewScene", &SplashScene::LoadNewScene);
}
