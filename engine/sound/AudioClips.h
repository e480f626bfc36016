#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/FieldContext.h"
#include "engine/sound/AudioClip.h"

namespace engine {

// The sounds of the assets by resource path ("ButtonClick" is sound/ButtonClick.wav, "MenuMusic"
// sound/MenuMusic.ogg), each read once and shared by a resource cache (engine/scene/ResourceCache.h).
class AudioClips {
public:
    // Null (and one log line per path) when the sound is missing or unreadable.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    // The same, with the reason in error instead of the log.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath, std::string& error);
};

// A clip field in a scene file is the sound's resource path ("ButtonClick"), or null.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, FieldContext& ctx,
                     std::string_view field);
};

}  // namespace engine
