#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's named lists: object layers (for colliders and queries), sorting layers (drawing
// order, bottom first) and tags. Loaded from one settings file; code asks by name.
class ProjectSettings {
public:
    static constexpr int kMaxLayers = 32;

    // Replaces the lists with the file's; false (and a log line) when the file is unusable.
    static bool Load(const nlohmann::json& settings, std::string_view source);
    // Whether Load would take the file, with the same line when not; the lists stay as they are.
    static bool Check(const nlohmann::json& settings, std::string_view source);
    static void Reset();

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static int LayerMask(std::initializer_list<std::string_view> names);

    static int SortingLayerIndex(std::string_view name);  // -1 when unknown
    static const std::vector<std::string>& SortingLayers();

private:
    // The file's lists over the current ones; false (and a log line) when the file is unusable.
    static bool Read(const nlohmann::json& settings, std::string_view source, std::vector<std::string>& layers,
                     std::vector<std::string>& sorting);
    static std::vector<std::string>& Layers();
    static std::vector<std::string>& Sorting();
};

}  // namespace engine
