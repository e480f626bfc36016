/*
 * Turns a kind and a resource path into a file under the asset root and keeps parsed JSON for
 * sharing. Callers' paths pass IsSafePath before PathFor joins them to the root, since PathFor
 * itself checks nothing. The root, the cache and the template fallback live in one static state
 * without a lock. LoadTemplate sits on top of LoadJson and turns to the fallback when no file
 * exists.
 */
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {
namespace {

struct ResourceState {
    std::filesystem::path root = "assets";
    // Holds successful results alone, both parsed files and templates made by the fallback.
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json;
    Resources::TemplateFallback fallback;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

}  // namespace

// The cache keys do not contain the root, so entries from the old root would otherwise answer for
// the new one.
void Resources::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return State().root; }

std::string_view Resources::Folder(Kind kind) {
    switch (kind) {
        case Kind::Sprite:
            return "art";
        case Kind::Template:
            return "templates";
        case Kind::Scene:
            return "scenes";
        case Kind::Animation:
            return "anim";
        case Kind::Clip:
            return "anim";
        case Kind::Sound:
            return "sound";
        case Kind::Font:
            return "fonts";
        case Kind::Room:
            return "rooms";
        case Kind::Settings:
            return "settings";
    }
    return "";
}

std::string_view Resources::Extension(Kind kind) {
    switch (kind) {
        case Kind::Sprite:
            return ".png";
        case Kind::Template:
            return ".json";
        case Kind::Scene:
            return ".json";
        case Kind::Animation:
            return ".controller.json";
        case Kind::Clip:
            return ".clip.json";
        case Kind::Sound:
            return ".wav";
        case Kind::Font:
            return ".ttf";
        case Kind::Room:
            return "";
        case Kind::Settings:
            return ".json";
    }
    return "";
}

bool Resources::IsSafePath(std::string_view p) {
    // Backslashes and colons are refused on every platform, because on Windows they separate
    // folders and name drives.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find(':') != std::string_view::npos)
        return false;
    if (p.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The comparison includes p.size() so that a trailing slash is caught: "a/" sets start to 2,
    // equal to the size, and the next part is empty and refused. Without a trailing slash start
    // ends at size + 1 and the loop stops.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        const std::string_view part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::FileFor(Kind kind, std::string_view resourcePath) {
    if (!IsSafePath(resourcePath)) {
        Log::Warning("resource path '" + std::string(resourcePath) + "' refused: it must stay inside the assets");
        return std::nullopt;
    }
    return PathFor(kind, resourcePath);
}

std::filesystem::path Resources::PathFor(Kind kind, std::string_view resourcePath) {
    const std::filesystem::path base = State().root / std::string(Folder(kind)) / std::string(resourcePath);
    std::filesystem::path file = base;
    // Appended as text, not set with replace_extension, so a dot in the name survives: the sprite
    // "Lamp.v2" becomes "Lamp.v2.png".
    file += std::string(Extension(kind));
    // Music is Ogg Vorbis, effects WAV: a sound is whichever of the two the build made.
    if (kind == Kind::Sound) {
        std::filesystem::path ogg = base;
        ogg += ".ogg";
        // With an error code a failed lookup counts as no file instead of throwing. When both
        // sound files exist, the Ogg one is taken.
        std::error_code ec;
        if (std::filesystem::is_regular_file(ogg, ec)) return ogg;
    }
    return file;
}

// Unlike FileFor, this refuses a bad path without a log line, so it can be used just to ask.
bool Resources::Exists(Kind kind, std::string_view resourcePath) {
    if (!IsSafePath(resourcePath)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFor(kind, resourcePath), ec);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(Kind kind, std::string_view resourcePath) {
    const std::string key = std::string(Folder(kind)) + "/" + std::string(resourcePath);
    ResourceState& s = State();
    // Looking in the cache before checking the path is harmless, since an entry is stored only
    // after its path passed FileFor.
    if (auto it = s.json.find(key); it != s.json.end()) return it->second;
    std::optional<std::filesystem::path> file = FileFor(kind, resourcePath);
    if (!file) return nullptr;
    nlohmann::json parsed;
    // A failure is not cached, so a later call reads the file again and logs again.
    if (std::string error; !TextFile::ReadJson(*file, parsed, error)) {
        Log::Warning(error);
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
    s.json.emplace(key, shared);
    return shared;
}

// Templates already made by an earlier fallback stay in the cache until ClearCache.
void Resources::SetTemplateFallback(TemplateFallback fallback) { State().fallback = std::move(fallback); }

std::shared_ptr<const nlohmann::json> Resources::LoadTemplate(std::string_view resourcePath) {
    if (!IsSafePath(resourcePath)) {
        Log::Warning("template '" + std::string(resourcePath) + "' refused: the path must stay inside the assets");
        return nullptr;
    }
    // A template file that exists but cannot be parsed gives null here; the fallback does not hide
    // the broken file.
    if (Exists(Kind::Template, resourcePath)) return LoadJson(Kind::Template, resourcePath);
    ResourceState& s = State();
    // Folder never returns "fallback", so these keys cannot meet those of LoadJson.
    const std::string key = "fallback/" + std::string(resourcePath);
    if (auto it = s.json.find(key); it != s.json.end()) return it->second;
    if (s.fallback) {
        if (std::optional<nlohmann::json> made = s.fallback(resourcePath)) {
            auto shared = std::make_shared<const nlohmann::json>(std::move(*made));
            s.json.emplace(key, shared);
            return shared;
        }
    }
    Log::Warning("template '" + std::string(resourcePath) + "' does not exist");
    return nullptr;
}

// JSON already handed out stays alive through its shared pointers; only later loads read afresh.
void Resources::ClearCache() { State().json.clear(); }

}  // namespace engine
