#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The built assets by resource path: "Items/Room1/Pillow_A" names a sprite, a template, a clip
// or a sound by kind. A path never leaves the asset root: "..", absolute paths and backslashes
// are refused with a log line.
class Resources {
public:
    enum class Kind { Sprite, Template, Scene, Animation, Clip, Sound, Font, Room, Settings };

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file a resource path names, or nothing when the path is not allowed.
    static std::optional<std::filesystem::path> FileFor(Kind kind, std::string_view resourcePath);
    static bool Exists(Kind kind, std::string_view resourcePath);
    static bool IsSafePath(std::string_view resourcePath);

    // A JSON file read once per run and shared; null (after one log line naming the file and the
    // place of the error) when it is missing or broken.
    static std::shared_ptr<const nlohmann::json> LoadJson(Kind kind, std::string_view resourcePath);

    // Templates that exist by convention rather than as files (item sprites get one): consulted when
    // no template file exists.
    using TemplateFallback = std::function<std::optional<nlohmann::json>(std::string_view resourcePath)>;
    static void SetTemplateFallback(TemplateFallback fallback);
    static std::shared_ptr<const nlohmann::json> LoadTemplate(std::string_view resourcePath);

    static void ClearCache();

private:
    static std::string_view Folder(Kind kind);
    static std::string_view Extension(Kind kind);
    // The file of an allowed resource path.
    static std::filesystem::path PathFor(Kind kind, std::string_view resourcePath);
};

}  // namespace engine
