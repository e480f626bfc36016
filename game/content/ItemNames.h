#pragma once
#include <string>
#include <string_view>
#include <vector>

// The small text syntaxes inside the room tables.
namespace ItemNames {

// "Cobweb*2" -> "Cobweb": the name of the template and the scene object.
std::string NameOfKey(std::string_view key);
// "Cup2_A" -> "Cup2_B"; a name without "_A" is its own variant.
std::string VariantB(std::string_view name);
// "A1;A3" -> {"A1", "A3"}; empty entries are dropped.
std::vector<std::string> SplitList(std::string_view list);

}  // namespace ItemNames
