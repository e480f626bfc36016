#include "engine/sound/AudioClips.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

struct CacheEntry {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    bool reported = false;
};

// By file, so a new asset root reads its own files.
std::map<std::string, CacheEntry, std::less<>>& Cache() {
    static std::map<std::string, CacheEntry, std::less<>> cache;
    return cache;
}

CacheEntry& Entry(std::string_view resourcePath) {
    static CacheEntry refused;
    if (!Resources::IsSafePath(resourcePath)) {
        refused =
            CacheEntry{nullptr, "sound '" + std::string(resourcePath) + "' is not a resource path inside the assets"};
        return refused;
    }
    const std::string file = Resources::FileFor(Resources::Kind::Sound, resourcePath)->string();
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    CacheEntry entry;
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // The file name is a guess at one of two: a sound is whichever of Ogg and WAV the build made.
        std::filesystem::path stem(file);
        stem.replace_extension();
        entry.error =
            "sound '" + std::string(resourcePath) + "' is missing: neither " + stem.string() + ".ogg nor .wav exists";
    } else if (TextFile::ReadBytes(file, bytes, entry.error)) {
        std::string error;
        entry.clip = AudioClip::FromBytes(std::move(bytes), std::string(resourcePath), error);
        if (!entry.clip) entry.error = file + ": " + error;
    }
    return cache.emplace(file, std::move(entry)).first->second;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view resourcePath) {
    CacheEntry& entry = Entry(resourcePath);
    if (!entry.clip && !entry.reported) {
        entry.reported = true;
        Log::Warning(entry.error);
    }
    return entry.clip;
}

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view resourcePath, std::string& error) {
    CacheEntry& entry = Entry(resourcePath);
    error = entry.error;
    return entry.clip;
}

void AudioClips::ClearCache() { Cache().clear(); }

bool FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out,
                                                        FieldContext& ctx, std::string_view field) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.Error(field, "expects a sound's resource path");
        return false;
    }
    std::string error;
    out = AudioClips::Load(j.get<std::string>(), error);
    if (!out) {
        ctx.Error(field, error);
        return false;
    }
    return true;
}

}  // namespace engine
