#include "engine/platform/OpenUrl.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::function<bool(std::string_view)>& Opener() {
    static std::function<bool(std::string_view)> opener;
    return opener;
}

// Web and store addresses only: a file: or javascript: address from data must not reach the system.
bool AllowedScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    constexpr std::array<std::string_view, 6> kAllowed = {"http",      "https",      "market",
                                                          "itms-apps", "itms-appss", "mailto"};
    for (std::string_view a : kAllowed) {
        if (scheme == a) return colon + 1 < url.size();
    }
    return false;
}

bool Printable(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

}  // namespace

bool OpenUrl(std::string_view url) {
    if (!Printable(url) || !AllowedScheme(url)) {
        Log::Warning("address '" + std::string(url) + "' refused: not a web or store address");
        return false;
    }
    if (Opener()) return Opener()(url);
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning("address '" + text + "' cannot be opened: " + SDL_GetError());
        return false;
    }
    return true;
}

void SetUrlOpener(std::function<bool(std::string_view url)> opener) { Opener() = std::move(opener); }

}  // namespace engine
