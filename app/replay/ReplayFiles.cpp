/*
 * Works out where replay files go without writing them: a dated name beside the preference store,
 * or a name built from a run's options and seed.
 */
#include "app/replay/ReplayFiles.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/Options.h"
#include "engine/platform/Clock.h"
#include "engine/store/PreferenceStore.h"

namespace fs = std::filesystem;

std::string UserReplayPath() {
    const std::string store = engine::PreferenceStore::DefaultPath();
    if (store.empty()) return "";
    const fs::path folder = fs::path(store).parent_path() / "replays";
    std::error_code ec;
    // A failure here is not reported: the path is returned all the same, and writing to it is what
    // fails.
    fs::create_directories(folder, ec);
    // Colons would need quoting in a file name on some systems the file may travel to.
    std::string when = engine::Clock::Now().ToText();
    std::replace(when.begin(), when.end(), ':', '-');
    return (folder / (when + ".replay")).string();
}

std::string FaultReplayPath(const Options& o, std::uint64_t seed) {
    // The first match wins, so a monkey in a room is "monkey". Room 3 with seed 7 at 800x600 gives
    // tidyrooms-room3-seed7-800x600.replay, the same name each time.
    std::string who = o.monkey ? "monkey" : o.room ? "room" + std::to_string(*o.room) : o.autoplay ? "game" : "run";
    std::string name = "tidyrooms-" + who + "-seed" + std::to_string(seed);
    if (o.size) name += "-" + std::to_string(o.size->first) + "x" + std::to_string(o.size->second);
    std::error_code ec;
    fs::path folder = fs::current_path(ec);
    if (ec || access(folder.c_str(), W_OK) != 0) folder = fs::temp_directory_path(ec);
    return (folder / (name + ".replay")).string();
}
