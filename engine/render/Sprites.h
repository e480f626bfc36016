#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

// The sprites of the assets by resource path, each loaded once per run and shared. Import rules
// come from the settings file "sprites": the longest matching path prefix gives pixelsPerUnit and
// pivot (centre by default); a sidecar "<sprite>.sprite.json" beside the image may override
// pixelsPerUnit, pivot, rect [x, y, w, h] (pixels, top-left origin) and border [l, b, r, t].
class Sprites {
public:
    // Null (and one line per path) when the sprite is missing or broken.
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    // The same, with the line in error instead of the log, for callers that report it themselves.
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath, std::string& error);
    // Drops every sprite nothing outside the cache holds any more, which destroys its textures on
    // every renderer; a later Load reads it again (its pixels when next drawn). Gives how many went.
    // What a scene change calls, once the new screen's objects have taken their sprites. Everything
    // else the sprites' cache shares with every resource cache (engine/scene/ResourceCache.h).
    static size_t ReleaseUnused();
};

}  // namespace engine
