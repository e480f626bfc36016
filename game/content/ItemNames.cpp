#include "game/content/ItemNames.h"

namespace ItemNames {

std::string NameOfKey(std::string_view key) { return std::string(key.substr(0, key.find('*'))); }

std::string VariantB(std::string_view name) {
    std::string out(name);
    for (size_t at = out.find("_A"); at != std::string::npos; at = out.find("_A", at + 2)) out[at + 1] = 'B';
    return out;
}

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        if (end > start) out.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace ItemNames
