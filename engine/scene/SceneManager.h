#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Progress of a scene load started with LoadSceneAsync: 0.9 once the file is read, 1 and done
// once the new scene has replaced the old one.
struct AsyncLoad {
    float progress = 0;
    bool isDone = false;
    std::string sceneName;
};

// Scenes by name ("Room" is assets/scenes/Room.json). A load replaces the loaded scene at the end of
// the frame; objects marked persistent stay. A scene that does not exist, or cannot be read, is
// one log line and the current scene goes on.
class SceneManager {
public:
    // Requests the load for the end of this frame; false when the scene cannot be loaded.
    static bool LoadScene(std::string_view name);
    static std::shared_ptr<const AsyncLoad> LoadSceneAsync(std::string_view name);
    // Replaces the loaded scene now (start-up, tests); must not be called from inside a frame.
    static bool LoadSceneNow(std::string_view name);

    static const std::string& ActiveSceneName();
    static bool Exists(std::string_view name);
    static void Reset();
};

}  // namespace engine
