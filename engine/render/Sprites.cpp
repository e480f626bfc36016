#include "engine/render/Sprites.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/ResourceCache.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

struct ImportRule {
    std::string prefix;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
};

bool ReadPair(const nlohmann::json& j, Vec2& out) {
    float v[2] = {0, 0};
    if (!j.is_array() || !ReadFloats(j, v, 2, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

std::vector<ImportRule> ReadRules() {
    std::vector<ImportRule> rules;
    const auto settings = Resources::LoadJson(Resources::Kind::Settings, "sprites");
    if (!settings) return rules;
    const auto it = settings->find("rules");
    if (it == settings->end() || !it->is_array()) {
        Log::Warning("settings/sprites.json: field 'rules' must be a list; sprites use 100 pixels per unit");
        return rules;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& r = (*it)[i];
        const std::string where = "settings/sprites.json: rules[" + std::to_string(i) + "]";
        ImportRule rule;
        if (!r.is_object() || !r.contains("prefix") || !r["prefix"].is_string()) {
            Log::Warning(where + " needs a 'prefix' text; rule skipped");
            continue;
        }
        rule.prefix = r["prefix"].get<std::string>();
        if (r.contains("pixelsPerUnit")) {
            if (!r["pixelsPerUnit"].is_number() || r["pixelsPerUnit"].get<float>() <= 0) {
                Log::Warning(where + ": 'pixelsPerUnit' must be a number above 0; rule skipped");
                continue;
            }
            rule.pixelsPerUnit = r["pixelsPerUnit"].get<float>();
        }
        if (r.contains("pivot") && !ReadPair(r["pivot"], rule.pivot)) {
            Log::Warning(where + ": 'pivot' must be [x, y]; rule skipped");
            continue;
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

using ImportRules = std::vector<ImportRule>;

// The rules are read with the sprites' settings file and go with the sprites when the caches empty.
ResourceCache<ImportRules>& RuleCache() {
    static ResourceCache<ImportRules> cache(
        [](Resources::Kind, const std::filesystem::path&, std::string_view, std::string&) {
            return std::make_shared<const ImportRules>(ReadRules());
        });
    return cache;
}

// The rule of the longest prefix the path starts with, if any.
std::optional<ImportRule> RuleFor(std::string_view path) {
    const std::shared_ptr<const ImportRules> rules = RuleCache().Load(Resources::Kind::Settings, "sprites");
    if (!rules) return std::nullopt;
    const ImportRule* best = nullptr;
    for (const ImportRule& r : *rules) {
        if (path.starts_with(r.prefix) && (!best || r.prefix.size() > best->prefix.size())) best = &r;
    }
    return best ? std::optional<ImportRule>(*best) : std::nullopt;
}

struct Import {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    PixelRect rect;
    SpriteBorder border;
};

// Applies the sidecar's overrides; a bad field is one line and keeps the rule's value.
void ApplySidecar(const std::filesystem::path& file, Import& import, int textureW, int textureH) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;  // most sprites keep their rule's values
    nlohmann::json j;
    if (std::string error; !TextFile::ReadJson(file, j, error)) {
        Log::Warning(error + "; sidecar ignored");
        return;
    }
    const std::string name = file.string();
    if (!j.is_object()) {
        Log::Warning(name + ": not a JSON object; sidecar ignored");
        return;
    }
    if (j.contains("pixelsPerUnit")) {
        float ppu = 0;
        if (ReadFiniteFloat(j["pixelsPerUnit"], ppu) && ppu > 0) {
            import.pixelsPerUnit = ppu;
        } else {
            Log::Warning(name + ": field 'pixelsPerUnit' must be a number above 0");
        }
    }
    if (j.contains("pivot") && !ReadPair(j["pivot"], import.pivot))
        Log::Warning(name + ": field 'pivot' must be [x, y]");
    if (j.contains("rect")) {
        const nlohmann::json& r = j["rect"];
        bool ok = r.is_array() && r.size() == 4;
        int n[4] = {0, 0, 0, 0};
        for (size_t i = 0; ok && i < 4; ++i) ok = ReadWholeNumber(r[i], n[i]);
        const PixelRect rect{n[0], n[1], n[2], n[3]};
        // Compared as differences, so no sum of two large numbers can overflow.
        ok = ok && rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.x <= textureW &&
             rect.y <= textureH && rect.width <= textureW - rect.x && rect.height <= textureH - rect.y;
        if (ok) {
            import.rect = rect;
        } else {
            Log::Warning(name + ": field 'rect' must be [x, y, w, h] inside the image");
        }
    }
    if (j.contains("border")) {
        const nlohmann::json& b = j["border"];
        bool ok = b.is_array() && b.size() == 4;
        float v[4] = {0, 0, 0, 0};
        ok = ok && ReadFloats(b, v, 4, 4) && v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0;
        if (ok) {
            import.border = {v[0], v[1], v[2], v[3]};
        } else {
            Log::Warning(name + ": field 'border' must be [left, bottom, right, top] in pixels");
        }
    }
}

std::shared_ptr<const Sprite> Build(Resources::Kind, const std::filesystem::path& file, std::string_view path,
                                    std::string& error) {
    std::shared_ptr<Texture> texture = Texture::LoadPng(file, error);
    if (!texture) return nullptr;
    Import import;
    import.rect = {0, 0, texture->Width(), texture->Height()};
    if (const std::optional<ImportRule> rule = RuleFor(path)) {
        import.pixelsPerUnit = rule->pixelsPerUnit;
        import.pivot = rule->pivot;
    }
    std::filesystem::path sidecar = file;
    sidecar.replace_extension(".sprite.json");
    ApplySidecar(sidecar, import, texture->Width(), texture->Height());
    return std::make_shared<Sprite>(std::string(path), std::move(texture), import.rect, import.pivot,
                                    import.pixelsPerUnit, import.border);
}

ResourceCache<Sprite>& SpriteCache() {
    static ResourceCache<Sprite> cache(Build);
    return cache;
}

}  // namespace

std::shared_ptr<const Sprite> Sprites::Load(std::string_view resourcePath) {
    return SpriteCache().Load(Resources::Kind::Sprite, resourcePath);
}

std::shared_ptr<const Sprite> Sprites::Load(std::string_view resourcePath, std::string& error) {
    return SpriteCache().Get(Resources::Kind::Sprite, resourcePath, error);
}

size_t Sprites::ReleaseUnused() { return SpriteCache().ReleaseUnused(); }

}  // namespace engine
