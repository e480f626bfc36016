// roompreview --map ROOM.tmj --table ROOM.csv --assets BUILT_ASSETS [--messy OUT.png] [--tidy OUT.png]
//             [--filled OUT.png] [--room N] [--start-index N] [--guides] [--bleed] [--font TTF]
// Composes a room as the level starts (messy), as it ends (tidy) and just before its containers
// close (filled). Exit codes: 0 written, 1 failed (a picture not written, or a sprite or anchor
// missing), 2 usage.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TextFile.h"
#include "game/content/RoomMap.h"
#include "game/content/RoomTable.h"
#include "tools/roompreview/PlacementPlan.h"
#include "tools/roompreview/PreviewRenderer.h"

namespace {

#ifdef TIDY_ROOM_PREVIEW_FONT
constexpr const char* kDefaultFont = TIDY_ROOM_PREVIEW_FONT;
#else
constexpr const char* kDefaultFont = "";
#endif

// Returns the usage exit code 2, so main can end with one statement that both explains and exits.
int Usage(const std::string& why) {
    std::fprintf(stderr, "roompreview: %s\n", why.c_str());
    std::fprintf(
        stderr,
        "usage: roompreview --map ROOM.tmj --table ROOM.csv --assets DIR [--messy OUT.png] "
        "[--tidy OUT.png] [--filled OUT.png] [--room N] [--start-index N] [--guides] [--bleed] [--font TTF]\n");
    return 2;
}

// Accepts only whole numbers from 0 up: "3a" stops stoi after one of its two characters and is
// refused. value may be changed even when this returns false, so callers must test the result
// first.
bool ParseCount(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size() && value >= 0;
    } catch (...) {
        // stoi throws on text without a number, including an empty string, and on a number too
        // large for int.
        return false;
    }
}

// "Room3.tmj" is room 3: the fallback when the map carries no "room" property.
int RoomFromFileName(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    int room = 0;
    // Drops the four letters: "Room12" leaves "12" and gives 12, while "Room" and "Room3b" fall
    // through to 0, which main takes as no room known.
    if (stem.rfind("Room", 0) == 0 && ParseCount(stem.substr(4), room)) return room;
    return 0;
}

void Report(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) std::fprintf(stderr, "roompreview: %s\n", problem.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string mapPath;
    std::string tablePath;
    std::string messyPath;
    std::string tidyPath;
    std::string filledPath;
    int room = 0;
    int startIndex = 0;
    PreviewRenderer::Options options;
    options.font = kDefaultFont;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Flags that take no value are handled before the fetch below, which would otherwise
        // swallow the next option as their value.
        if (arg == "--guides") {
            options.guides = true;
            continue;
        }
        if (arg == "--bleed") {
            options.bleed = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        // Steps i past the value, so the loop goes on with the next option.
        const std::string value = argv[++i];
        if (arg == "--map") {
            mapPath = value;
        } else if (arg == "--table") {
            tablePath = value;
        } else if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--messy") {
            messyPath = value;
        } else if (arg == "--tidy") {
            tidyPath = value;
        } else if (arg == "--filled") {
            filledPath = value;
        } else if (arg == "--font") {
            options.font = value;
        } else if (arg == "--room") {
            // 0 is refused because room == 0 means further down that no number was given.
            if (!ParseCount(value, room) || room == 0) return Usage("--room needs a positive number");
        } else if (arg == "--start-index") {
            if (!ParseCount(value, startIndex)) return Usage("--start-index needs a number from 0");
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (mapPath.empty() || tablePath.empty() || options.assets.empty()) {
        return Usage("--map, --table and --assets are needed");
    }
    if (messyPath.empty() && tidyPath.empty() && filledPath.empty()) {
        return Usage("nothing to write: give --messy, --tidy or --filled");
    }

    // The game's own readers, so the preview refuses exactly the rooms the game would refuse.
    std::string error;
    nlohmann::json mapJson;
    std::optional<RoomMap> map;
    // A failed read leaves map empty just as a failed parse does, so the one check below covers
    // both.
    if (engine::TextFile::ReadJson(mapPath, mapJson, error)) map = RoomMap::Parse(mapJson, mapPath, error);
    if (!map) {
        std::fprintf(stderr, "roompreview: %s\n", error.c_str());
        return 1;
    }
    const RoomTableReader::Result read = RoomTableReader::ReadFile(tablePath);
    if (!read.error.empty()) {
        std::fprintf(stderr, "roompreview: %s\n", read.error.c_str());
        return 1;
    }
    // Every row would quietly take a left-out column's default.
    if (!read.missingColumns.empty()) {
        for (const std::string& column : read.missingColumns)
            std::fprintf(stderr, "roompreview: %s: row 0: field '%s': missing column\n", tablePath.c_str(),
                         column.c_str());
        return 1;
    }
    const RoomTable& table = read.table;
    if (room == 0) {
        int fromMap = 0;
        // --room wins, then the map's property, then the file name. A property that is not a whole
        // number above 0 counts as absent.
        room = ParseCount(map->Property("room"), fromMap) && fromMap > 0 ? fromMap : RoomFromFileName(mapPath);
    }
    if (room == 0) return Usage("the room number is not in the map; give --room");

    IMG_Init(IMG_INIT_PNG);
    // Fonts are started only for the guides; a failure here is reported but leaves the exit status
    // alone.
    if (options.guides && TTF_Init() != 0) {
        std::fprintf(stderr, "roompreview: no guide labels: %s\n", TTF_GetError());
    }
    int status = 0;
    {
        // The plan and the renderer live in this block so that they are destroyed before the
        // libraries are shut down below.
        const PlacementPlan plan(*map, table, room);
        PreviewRenderer renderer(*map, options);
        // problems arrives holding what the plan found, and Render is handed the same list, so
        // both are reported together. A picture that was written still counts as failed if the
        // list is not empty. status only moves from 0 to 1, so a later success can't hide an
        // earlier failure, and the remaining pictures are still tried.
        const auto write = [&](const std::vector<Placement>& placements, const std::string& out,
                               std::vector<std::string>& problems) {
            const bool written = renderer.Render(placements, out, problems);
            Report(problems);
            if (written && problems.empty()) {
                std::printf("roompreview: wrote %s (%zu sprites)\n", out.c_str(), placements.size());
            } else {
                status = 1;
            }
        };
        if (!messyPath.empty()) {
            // Each picture gets its own list; a shared one would report the first picture's
            // problems again and fail the later ones too.
            std::vector<std::string> problems;
            const std::vector<Placement> messy = plan.Messy(startIndex, problems);
            write(messy, messyPath, problems);
        }
        if (!tidyPath.empty()) {
            std::vector<std::string> problems;
            const std::vector<Placement> tidy = plan.Tidy(problems);
            write(tidy, tidyPath, problems);
        }
        if (!filledPath.empty()) {
            std::vector<std::string> problems;
            const std::vector<Placement> filled = plan.Filled(problems);
            write(filled, filledPath, problems);
        }
    }
    // Zero when no guides were asked for or TTF_Init failed, and then there is nothing to quit.
    if (TTF_WasInit() != 0) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
