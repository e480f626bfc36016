#include "engine/sound/AudioClips.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/TextFile.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> ReadClip(Resources::Kind, const std::filesystem::path& file,
                                          std::string_view resourcePath, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!TextFile::ReadBytes(file, bytes, error)) return nullptr;
    std::shared_ptr<const AudioClip> clip = AudioClip::FromBytes(std::move(bytes), std::string(resourcePath), error);
    if (!clip) error = file.string() + ": " + error;
    return clip;
}

ResourceCache<AudioClip>& ClipCache() {
    static ResourceCache<AudioClip> cache(ReadClip);
    return cache;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view resourcePath) {
    return ClipCache().Load(Resources::Kind::Sound, resourcePath);
}

std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view resourcePath, std::string& error) {
    return ClipCache().Get(Resources::Kind::Sound, resourcePath, error);
}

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
