#include "app/GameSession.h"

#include "app/Boot.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/GameClasses.h"
#include "game/navigation/IntroLoading.h"

GameSession::GameSession(engine::RenderTarget* target, bool drawEveryFrame) : renderer_(InstallSystems(world_)) {
    renderer_.SetTarget(target);
    renderer_.SetDrawEveryFrame(drawEveryFrame);
    renderer_.SetClearColor({0.98f, 0.93f, 0.85f, 1});
}

bool GameSession::Start(const std::string& scene, std::uint64_t seed, bool showFrameRate) {
    engine::Random::Gameplay().Seed(seed);
    if (scene != "Intro") IntroLoading::CreateStartupObjects();
    if (showFrameRate) CreateFrameRateDisplay();
    return engine::SceneManager::LoadSceneNow(scene);
}
