/*
 * Plain text helpers that return new strings and leave their input as it is.
 */
#include "game/content/ItemNames.h"

#include "engine/core/ObjectPath.h"

namespace ItemNames {

// Without a '*' find gives npos, and substr then takes the whole key.
std::string NameOfKey(std::string_view key) { return std::string(key.substr(0, key.find('*'))); }

std::string VariantB(std::string_view name) {
    std::string out(name);
    // Replaces each "_A", so "X_A_A" becomes "X_B_B".
    for (size_t at = out.find("_A"); at != std::string::npos; at = out.find("_A", at + 2)) out[at + 1] = 'B';
    return out;
}

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> out;
    for (std::string_view part : engine::SplitPath(list, ';')) out.emplace_back(part);
    return out;
}

}  // namespace ItemNames
