#include "game/navigation/IntroLoading.h"

#include "engine/scene/SceneManager.h"
#include "game/GameClasses.h"

void IntroLoading::OnCreate() { CreateStartupObjects(); }

void IntroLoading::LoadSpashScreen() {
    if (splashRequested_) return;
    splashRequested_ = engine::SceneManager::LoadScene("Splash");
}

void IntroLoading::Describe(engine::ClassInfo<IntroLoading>& info) {
    info.Message("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}
