#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ResourceCacheBase;

// The built assets by resource path: "Items/Room1/Pillow_A" names a sprite, a template, a clip
// or a sound by kind. A path never leaves the asset root: "..", absolute paths and backslashes
// are refused with one line (Refusal). What is read from them is kept in ResourceCaches.
class Resources {
public:
    enum class Kind { Sprite, Template, Scene, Animation, Clip, Sound, Font, Room, Settings, Strings };

    // A new root empties every resource cache, so nothing read from the old one is served.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file a resource path names, or nothing (and the refusal's line) when the path is not allowed.
    static std::optional<std::filesystem::path> FileFor(Kind kind, std::string_view resourcePath);
    static bool Exists(Kind kind, std::string_view resourcePath);
    static bool IsSafePath(std::string_view resourcePath);
    // The one line for a path that is not a resource path: "sound '../x' refused: not a resource
    // path inside the assets".
    static std::string Refusal(Kind kind, std::string_view resourcePath);
    // The one line for a resource whose file is not there: "sprite 'UI/Dot' is missing: <file> does
    // not exist"; a sound, which may be either of two files, names both.
    static std::string Missing(Kind kind, std::string_view resourcePath);

    // A JSON file read once and shared; null (after one line per path naming the file and the place
    // of the error) when it is missing or broken.
    static std::shared_ptr<const nlohmann::json> LoadJson(Kind kind, std::string_view resourcePath);

    // Templates that exist by convention rather than as files (item sprites get one): consulted when
    // no template file exists.
    using TemplateFallback = std::function<std::optional<nlohmann::json>(std::string_view resourcePath)>;
    static void SetTemplateFallback(TemplateFallback fallback);
    static std::shared_ptr<const nlohmann::json> LoadTemplate(std::string_view resourcePath);

    // Empties every resource cache of every kind: the next load reads its file again.
    static void ClearCache();

private:
    friend class ResourceCacheBase;
    static void Track(ResourceCacheBase& cache);
    static void Untrack(ResourceCacheBase& cache);
    // The file of an allowed resource path.
    static std::filesystem::path PathFor(Kind kind, std::string_view resourcePath);
};

}  // namespace engine
