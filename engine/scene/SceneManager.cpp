#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

struct SceneState {
    std::string active;
    std::shared_ptr<AsyncLoad> pending;  // the last request of the frame wins
    World* scheduledIn = nullptr;
    std::int64_t scheduledFrame = -1;
};

SceneState& State() {
    static SceneState state;
    return state;
}

std::shared_ptr<const nlohmann::json> ReadScene(std::string_view name) {
    if (!Resources::IsSafePath(name) || !Resources::Exists(Resources::Kind::Scene, name)) {
        Log::Warning("scene '" + std::string(name) + "' does not exist; the current scene stays");
        return nullptr;
    }
    std::shared_ptr<const nlohmann::json> file = Resources::LoadJson(Resources::Kind::Scene, name);
    if (!file) Log::Warning("scene '" + std::string(name) + "' cannot be read; the current scene stays");
    return file;
}

void Replace(const std::string& name, const nlohmann::json& file) {
    World& world = World::Current();
    const std::string source = Resources::FileFor(Resources::Kind::Scene, name).value_or("").string();
    // Built before the old scene goes, so a broken file never leaves the player with nothing.
    std::vector<std::shared_ptr<Object>> roots = SceneLoader::BuildScene(file, source);
    world.UnloadScene();
    State().active = name;
    Log::Line("scene: " + name);
    for (auto& r : roots) world.AddRoot(std::move(r));
    world.NotifySceneLoaded(name);
}

}  // namespace

bool SceneManager::Exists(std::string_view name) {
    return Resources::IsSafePath(name) && Resources::Exists(Resources::Kind::Scene, name);
}

bool SceneManager::LoadScene(std::string_view name) { return LoadSceneAsync(name) != nullptr; }

std::shared_ptr<const AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    std::shared_ptr<const nlohmann::json> file = ReadScene(name);
    if (!file) return nullptr;
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = std::string(name);
    load->progress = 0.9f;
    SceneState& s = State();
    const bool alreadyRequested =
        s.pending != nullptr && s.scheduledIn == &World::Current() && s.scheduledFrame == Time::FrameCount();
    s.pending = load;
    if (!alreadyRequested) {
        s.scheduledIn = &World::Current();
        s.scheduledFrame = Time::FrameCount();
        World::Current().RequestEndOfFrame([] {
            std::shared_ptr<AsyncLoad> next = State().pending;
            State().pending.reset();
            State().scheduledIn = nullptr;
            if (!next) return;
            std::shared_ptr<const nlohmann::json> scene = Resources::LoadJson(Resources::Kind::Scene, next->sceneName);
            if (!scene) return;
            Replace(next->sceneName, *scene);
            next->progress = 1.0f;
            next->isDone = true;
        });
    }
    return load;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    std::shared_ptr<const nlohmann::json> file = ReadScene(name);
    if (!file) return false;
    Replace(std::string(name), *file);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return State().active; }

void SceneManager::Reset() {
    State().active.clear();
    State().pending.reset();
}

}  // namespace engine
