#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/content/RoomMap.h"
#include "game/content/RoomTable.h"

// Proves the rules the room content must keep, so that a broken table, map or missing resource is
// found by the tests and by --check-assets rather than by a player in the middle of a room (the
// room set-up itself tests nothing). Every function returns one line per fault, empty when all is
// well; a line names the file, the row and key or the layer, and the field:
//   rooms/Room3.csv: row 15 (Cactus*1): field 'END_POS_ANCHOR2': ...
//   rooms/Room3.tmj: layer 'markers': no marker 'Trash'
class AssetCheck {
public:
    // Every room 1 to 8 that has a table (a room without one is skipped with a log note), then the
    // resources all rooms share; each fault once. Reads the assets under Resources' root.
    static std::vector<std::string> Run();
    // Everything one room needs, as Run checks it: its table (read and its rules), its map and the
    // anchors the table names, and the resources it and every room load. The room loader refuses a
    // room with any.
    static std::vector<std::string> CheckRoom(int room);

    // The rules of a table on its own: dirt first and cleaned with the right tool, start anchors
    // unshared, end anchors shared only by swap pairs, containers listing exactly their members...
    static std::vector<std::string> CheckTable(int room, const RoomTable& table);
    // Every anchor the table names lies in the map (both layers use them), and the map's markers.
    static std::vector<std::string> CheckMap(int room, const RoomTable& table, const RoomMap& map);
    // The resources the room's set-up and play load: background, item templates, the "_B" templates
    // of hint images and replacements, the alternatives' templates, and the map's scenery sprites.
    static std::vector<std::string> CheckResources(int room, const RoomTable& table, const RoomMap* map = nullptr);
    // The resources every room loads: the three tool templates, the tutorial's hand and the room scene.
    static std::vector<std::string> CheckEveryRoomsResources();
    // What the whole game loads by name: every room's resources, the scenes it goes through, the
    // templates it creates (the persistent objects, the ad network's card and banner) and the house
    // ads' pictures.
    static std::vector<std::string> CheckSharedResources();
    // Every scene and template file builds without a single complaint (unknown classes or fields,
    // bad values, paths that name nothing). The behaviour classes must be registered first.
    static std::vector<std::string> CheckLoadable();

    // The reader of a settings file that a layer above the content owns (the ad controller's
    // "ads"): what it says of the file is the check's finding. Set once, where the game registers
    // its classes, so the check needs no include of that layer.
    using SettingsReader = std::function<std::vector<std::string>()>;
    static void SetSettingsReader(const std::string& settings, SettingsReader reader);
    // Every image decodes within the size a texture may have; every animation clip and controller
    // reads; every settings file is valid JSON, and the project's and the ads' settings are there and
    // hold nothing their readers refuse.
    static std::vector<std::string> CheckImages();
    static std::vector<std::string> CheckAnimations();
    static std::vector<std::string> CheckSettings();
    // Every language's string table (lang/<code>.json) holds every id of the English one and no
    // other, each counted text with its forms; every id a scene, a template or a house ad names is
    // in the English table; and every font the game ships draws every character of every table and
    // of the languages' own names, one line per character missing from a font.
    static std::vector<std::string> CheckStrings();
    // The characters of texts that the font file does not draw, each once, as fault lines naming
    // where: "lang/fr.json: fonts/Game-Bold.ttf has no glyph for 'X' (U+0058)".
    static std::vector<std::string> MissingGlyphs(const std::vector<std::string>& texts,
                                                  const std::filesystem::path& font, const std::string& where);

    static std::string TableFile(int room);  // "rooms/Room<n>.csv", as fault lines name it
    static std::string MapFile(int room);    // "rooms/Room<n>.tmj"
};
