#include "game/navigation/IntroLoading.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdController.h"
#include "game/audio/SoundManager.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/state/GlobalVariables.h"

void IntroLoading::OnCreate() { CreateStartupObjects(); }

void IntroLoading::CreateStartupObjects() {
    if (!engine::World::Current().FindBehaviour<SoundManager>()) {
        if (engine::Object* o = engine::Instantiate("Prefabs/Persistent/SoundManager")) o->MarkPersistent();
    }
    if (!engine::World::Current().FindBehaviour<GlobalVariables>()) {
        if (engine::Object* o = engine::Instantiate("Prefabs/Persistent/GlobalVariables")) o->MarkPersistent();
    }
    if (!engine::World::Current().FindBehaviour<EscapeButtonManager>()) {
        if (engine::Object* o = engine::Instantiate("Prefabs/Persistent/EscapeButtonManager")) o->MarkPersistent();
    }
    if (!engine::World::Current().FindBehaviour<AdController>()) {
        if (engine::Object* o = engine::Instantiate("Prefabs/Persistent/AdController")) o->MarkPersistent();
    }
}

void IntroLoading::LoadSpashScreen() {
    if (splashRequested_) return;
    splashRequested_ = engine::SceneManager::LoadScene("Splash");
}

void IntroLoading::Describe(engine::ClassInfo<IntroLoading>& info) {
    info.Message("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
}
