#include "engine/core/ObjectPath.h"

#include "engine/core/Object.h"

namespace engine {

std::vector<std::string_view> SplitPath(std::string_view path, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(separator, start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool MatchesPath(const Object& o, const std::vector<std::string_view>& parts) {
    if (parts.empty()) return false;
    const Object* at = &o;
    for (size_t i = parts.size(); i-- > 0;) {
        if (!at || at->Name() != parts[i]) return false;
        at = at->Parent();
    }
    return true;
}

std::string PathOf(const Object& o) {
    std::string path = o.Name();
    for (const Object* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace engine
