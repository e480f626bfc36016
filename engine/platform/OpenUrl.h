#pragma once
#include <functional>
#include <string_view>

namespace engine {

// Opens a web or store address (http, https, market, itms-apps, mailto) with the system's handler,
// never through a shell. False and a log line when the address is refused or cannot be opened.
bool OpenUrl(std::string_view url);

// Replaces what opening does once an address has passed the checks: headless runs and tests log or
// record it instead of starting a browser. An empty function brings back the system's handler.
void SetUrlOpener(std::function<bool(std::string_view url)> opener);

}  // namespace engine
