/*
 * Maps a resource kind and path to a file under the asset root, and serves parsed JSON files
 * through one shared cache. A path is checked first, then joined to its kind's folder and
 * extension; the cache calls the reader here only on a miss. The root, the template fallback and
 * the list of live caches sit in one shared state. Changing the root empties every listed cache,
 * while changing the fallback empties just the JSON one.
 */
#include "engine/scene/Resources.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/ResourceCache.h"

namespace engine {
namespace {

// Where each kind lives under the asset root, and what lines call it; in the order of Resources::Kind.
struct KindFiles {
    std::string_view name;
    std::string_view folder;
    std::string_view extension;
};
constexpr KindFiles kKinds[] = {
    {"sprite", "art", ".png"},         {"template", "templates", ".json"},
    {"scene", "scenes", ".json"},      {"controller", "anim", ".controller.json"},
    {"clip", "anim", ".clip.json"},    {"sound", "sound", ".wav"},
    {"font", "fonts", ".ttf"},         {"room file", "rooms", ""},
    {"settings", "settings", ".json"}, {"string table", "lang", ".json"},
};
// Files indexes the table by the enumerator's value, so a missing row stops the build here; two
// swapped rows would still compile.
static_assert(std::size(kKinds) == static_cast<size_t>(Resources::Kind::Strings) + 1);

const KindFiles& Files(Resources::Kind kind) { return kKinds[static_cast<size_t>(kind)]; }

struct ResourceState {
    std::filesystem::path root = "assets";
    std::vector<ResourceCacheBase*> caches;  // not owned: each lives as long as its module's statics
    Resources::TemplateFallback fallback;
};

// Made on first call, so a cache built during static initialisation can already register. As that
// happens inside the cache's constructor, this state is finished first and destroyed after a
// static cache, whose destructor still needs the list.
ResourceState& State() {
    static ResourceState state;
    return state;
}

// A template that has no file may be one made by convention (Resources::SetTemplateFallback).
std::shared_ptr<const nlohmann::json> ReadJson(Resources::Kind kind, const std::filesystem::path& file,
                                               std::string_view resourcePath, std::string& error) {
    // A file on disk wins over the fallback. When the fallback gives nothing, the read below fails
    // and supplies the error.
    std::error_code ec;
    if (kind == Resources::Kind::Template && State().fallback && !std::filesystem::exists(file, ec)) {
        if (std::optional<nlohmann::json> made = State().fallback(resourcePath))
            return std::make_shared<const nlohmann::json>(std::move(*made));
    }
    nlohmann::json parsed;
    if (!TextFile::ReadJson(file, parsed, error)) return nullptr;
    return std::make_shared<const nlohmann::json>(std::move(parsed));
}

// One cache serves all JSON kinds; the kind is part of its key, so a scene and a template of the
// same path stay apart.
ResourceCache<nlohmann::json>& JsonFiles() {
    static ResourceCache<nlohmann::json> cache(ReadJson);
    return cache;
}

}  // namespace

void Resources::Track(ResourceCacheBase& cache) { State().caches.push_back(&cache); }

void Resources::Untrack(ResourceCacheBase& cache) { std::erase(State().caches, &cache); }

// Cache keys hold no root, so without the clear a known path would still give the old root's
// resource.
void Resources::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return State().root; }

bool Resources::IsSafePath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find(':') != std::string_view::npos)
        return false;
    if (p.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= lets a trailing slash be caught: for "a/" the second part starts at 2, the size, and
    // is empty, so the path is refused.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        const std::string_view part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::Refusal(Kind kind, std::string_view resourcePath) {
    return std::string(Files(kind).name) + " '" + std::string(resourcePath) +
           "' refused: not a resource path inside the assets";
}

std::string Resources::Missing(Kind kind, std::string_view resourcePath) {
    const std::string what = std::string(Files(kind).name) + " '" + std::string(resourcePath) + "' is missing: ";
    const std::filesystem::path file = PathFor(kind, resourcePath);
    if (kind != Kind::Sound) return what + file.string() + " does not exist";
    // The file name is a guess at one of two: a sound is whichever of Ogg and WAV the build made.
    std::filesystem::path stem = file;
    stem.replace_extension();
    return what + "neither " + stem.string() + ".ogg nor .wav exists";
}

// Logs each refusal, unlike Exists; ResourceCache checks the path itself before calling this.
std::optional<std::filesystem::path> Resources::FileFor(Kind kind, std::string_view resourcePath) {
    if (!IsSafePath(resourcePath)) {
        Log::Warning(Refusal(kind, resourcePath));
        return std::nullopt;
    }
    return PathFor(kind, resourcePath);
}

// Does not check the path; that is up to the caller. The extension is appended, not swapped, so
// sprite "hero.v2" becomes "art/hero.v2.png" under the root.
std::filesystem::path Resources::PathFor(Kind kind, std::string_view resourcePath) {
    const KindFiles& files = Files(kind);
    const std::filesystem::path base = State().root / std::string(files.folder) / std::string(resourcePath);
    std::filesystem::path file = base;
    file += std::string(files.extension);
    // Music is Ogg Vorbis, effects WAV: a sound is whichever of the two the build made.
    if (kind == Kind::Sound) {
        std::filesystem::path ogg = base;
        ogg += ".ogg";
        std::error_code ec;
        // Ogg wins when both files exist; when neither does, the WAV path is returned.
        if (std::filesystem::is_regular_file(ogg, ec)) return ogg;
    }
    return file;
}

// Looks at the disk alone: a template that only the fallback can make counts as absent.
bool Resources::Exists(Kind kind, std::string_view resourcePath) {
    if (!IsSafePath(resourcePath)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathFor(kind, resourcePath), ec);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(Kind kind, std::string_view resourcePath) {
    return JsonFiles().Load(kind, resourcePath);
}

void Resources::SetTemplateFallback(TemplateFallback fallback) {
    State().fallback = std::move(fallback);
    // A template remembered as missing, or made by the previous fallback, would otherwise keep its
    // old result.
    JsonFiles().Clear();
}

std::shared_ptr<const nlohmann::json> Resources::LoadTemplate(std::string_view resourcePath) {
    return LoadJson(Kind::Template, resourcePath);
}

// Resources already handed out live on through their shared pointers. Remembered failures go too,
// so a bad path is read and logged anew.
void Resources::ClearCache() {
    // Walks a copy: a cache used for the first time meanwhile joins the list without disturbing the walk.
    const std::vector<ResourceCacheBase*> caches = State().caches;
    for (ResourceCacheBase* cache : caches) cache->Clear();
}

}  // namespace engine
