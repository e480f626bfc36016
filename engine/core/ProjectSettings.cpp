#include "engine/core/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

std::vector<std::string>& ProjectSettings::Layers() {
    static std::vector<std::string> layers = {"Default"};
    return layers;
}

std::vector<std::string>& ProjectSettings::Sorting() {
    static std::vector<std::string> sorting = {"Default"};
    return sorting;
}

void ProjectSettings::Reset() {
    Layers() = {"Default"};
    Sorting() = {"Default"};
}

bool ProjectSettings::Read(const nlohmann::json& settings, std::string_view source, std::vector<std::string>& layers,
                           std::vector<std::string>& sorting) {
    const auto readList = [&](const char* field, std::vector<std::string>& out) {
        if (!settings.contains(field)) return true;
        const nlohmann::json& list = settings[field];
        if (!list.is_array()) {
            Log::Warning(std::string(source) + ": field '" + field + "' must be a list of names");
            return false;
        }
        std::vector<std::string> names;
        for (const auto& n : list) {
            if (!n.is_string()) {
                Log::Warning(std::string(source) + ": field '" + field + "' holds a value that is not a name");
                return false;
            }
            names.push_back(n.get<std::string>());
        }
        out = std::move(names);
        return true;
    };
    if (!readList("layers", layers) || !readList("sortingLayers", sorting)) return false;
    if (layers.size() > kMaxLayers) {
        Log::Warning(std::string(source) + ": field 'layers' has more than 32 names");
        return false;
    }
    return true;
}

bool ProjectSettings::Load(const nlohmann::json& settings, std::string_view source) {
    std::vector<std::string> layers = Layers(), sorting = Sorting();
    if (!Read(settings, source, layers, sorting)) return false;
    Layers() = std::move(layers);
    Sorting() = std::move(sorting);
    return true;
}

bool ProjectSettings::Check(const nlohmann::json& settings, std::string_view source) {
    std::vector<std::string> layers = Layers(), sorting = Sorting();
    return Read(settings, source, layers, sorting);
}

int ProjectSettings::NameToLayer(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) {
    const auto& layers = Layers();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return "";
    return layers[static_cast<size_t>(layer)];
}

int ProjectSettings::LayerMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int ProjectSettings::SortingLayerIndex(std::string_view name) {
    const auto& sorting = Sorting();
    for (size_t i = 0; i < sorting.size(); ++i) {
        if (sorting[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<std::string>& ProjectSettings::SortingLayers() { return Sorting(); }

}  // namespace engine
