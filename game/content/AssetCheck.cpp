/*
 * Reads the game's assets from disk and returns one line of text per fault found, or an empty
 * list. Run takes each room that has a table through CheckRoom, then checks what the rooms share,
 * and drops repeated lines at the end. Several checks load a file the way the game does, with the
 * engine's log captured around the load, and turn the captured lines into faults; every
 * StartCapture therefore needs its StopCapture before the next one begins. The ad controller's own
 * settings are checked through a reader that must be registered with SetSettingsReader before
 * CheckSettings runs.
 */
#include "game/content/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/adsdk/LocalAdNetwork.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/TextRasterizer.h"
#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"
#include "game/content/RoomStars.h"
#include "game/content/RoomTableRules.h"
#include "game/state/GameData.h"
#include "game/state/Language.h"
#include "game/state/Rooms.h"

namespace {

// The map is made on the first call, so a reader can be registered even while other files' statics
// are still being initialised, whatever their order.
std::map<std::string, AssetCheck::SettingsReader>& SettingsReaders() {
    static std::map<std::string, AssetCheck::SettingsReader> readers;
    return readers;
}

using engine::Resources;
using Kind = engine::Resources::Kind;

// Rows are counted from 1 for the reader of the message: index 0 becomes "row 1". Row 0 stands for
// the header line, which CheckRoom names when a column is missing.
std::string RowLabel(const RoomTable& table, size_t i) {
    return "row " + std::to_string(i + 1) + " (" + table[i].first + ")";
}

std::string MissingItemTemplate(const std::string& path) {
    return "template '" + path + "' does not exist (neither templates/" + path + ".json nor art/" + path + ".png)";
}

// Item templates exist as files or, by convention, as the sprite they are made from.
bool ItemTemplateExists(const std::string& path) {
    return Resources::Exists(Kind::Template, path) || Resources::Exists(Kind::Sprite, path);
}

}  // namespace

std::string AssetCheck::TableFile(int room) { return "rooms/" + RoomTableReader::RoomFileName(room); }
std::string AssetCheck::MapFile(int room) { return "rooms/" + RoomMap::FileName(room); }

// Covers what the table shows by itself; CheckMap and CheckResources compare it with the map and
// the files.
std::vector<std::string> AssetCheck::CheckTable(int room, const RoomTable& table) {
    return RoomTableRules(TableFile(room), table).Check();
}

// Compares a room's table with its map: each anchor a row names must exist, both required markers
// must be there, and the map's own properties must fit the room. An anchor missing for several
// rows is reported for each of them, so every row to correct is named.
std::vector<std::string> AssetCheck::CheckMap(int room, const RoomTable& table, const RoomMap& map) {
    std::vector<std::string> faults;
    const std::string where = " is not in " + MapFile(room) + " (layer 'anchors')";
    for (size_t i = 0; i < table.size(); ++i) {
        const ItemData& d = table[i].second;
        const auto check = [&](const char* field, const std::vector<std::string>& anchors) {
            for (const std::string& a : anchors)
                if (!map.Anchor(a))
                    faults.push_back(TableFile(room) + ": " + RowLabel(table, i) + ": field '" + field + "': anchor '" +
                                     a + "'" + where);
        };
        check("START_POS_ANCHORS", ItemNames::SplitList(d.START_POS_ANCHORS));
        check("END_POS_ANCHOR", ItemNames::SplitList(d.END_POS_ANCHOR));
        check("END_POS_ANCHOR2", ItemNames::SplitList(d.END_POS_ANCHOR2));
    }
    for (const char* marker : {"Trash", "TopLeftBorder"})
        if (!map.Marker(marker)) faults.push_back(MapFile(room) + ": layer 'markers': no marker '" + marker + "'");
    // The property is optional, but when present it must name this room: "3" inside room 4's map
    // is a fault, as happens when a map is copied. The comparison is by text, so "04" does not
    // match room 4.
    const std::string mapRoom = map.Property("room");
    if (!mapRoom.empty() && mapRoom != std::to_string(room))
        faults.push_back(MapFile(room) + ": property 'room': " + mapRoom + ", but the file is room " +
                         std::to_string(room) + "'s");
    std::string fault;
    if (const std::optional<StarThresholds> stars = RoomStars::Of(map, MapFile(room), fault)) {
        // A threshold above the whole countdown could never be reached: that star would be no prize.
        const int time = GameData::LevelTime(room);
        // With a countdown of 120 s, a threshold of 120 passes and 121 is a fault.
        if (stars->three > time)
            faults.push_back(MapFile(room) + ": property '" + RoomStars::kThreeProperty +
                             "': " + std::to_string(stars->three) + " s left is more than the room's " +
                             std::to_string(time) + " s");
    } else {
        faults.push_back(fault);
    }
    return faults;
}

// Checks that the sprites and templates a room refers to exist, without loading them. The map may
// be null when it could not be read; then only its image layers are skipped and the table is still
// checked.
std::vector<std::string> AssetCheck::CheckResources(int room, const RoomTable& table, const RoomMap* map) {
    std::vector<std::string> faults;
    const std::string background = "BGCompressed/Room" + std::to_string(room);
    if (!Resources::Exists(Kind::Sprite, background))
        faults.push_back("art/" + background + ".png: the background sprite '" + background + "' of room " +
                         std::to_string(room) + " does not exist");
    const std::string folder = "Items/Room" + std::to_string(room) + "/";
    std::set<std::string> checked;  // "Cobweb*1" and "Cobweb*2" share a template: one line is enough
    for (size_t i = 0; i < table.size(); ++i) {
        const ItemData& d = table[i].second;
        const std::string name = ItemNames::NameOfKey(table[i].first);
        const auto check = [&](const char* field, const std::string& templateName, const char* use) {
            const std::string path = folder + templateName;
            // The path is recorded before the file is looked for, so a missing template is
            // reported once, under the first row and field that name it. Later rows return here
            // without touching the disk.
            if (!checked.insert(path).second || ItemTemplateExists(path)) return;
            faults.push_back(TableFile(room) + ": " + RowLabel(table, i) + ": field '" + field + "': " + use + " " +
                             MissingItemTemplate(path));
        };
        check("key", name, "item");
        // The second variant is asked for only where the row's action uses it; demanding it of
        // every item would report files the game never wants.
        if (ItemActions::UsesVariantB(d)) check("key", ItemNames::VariantB(name), "hint image or replacement");
        for (const std::string& prefab : ItemNames::SplitList(d.PREFAB2)) check("PREFAB2", prefab, "alternative's");
    }
    if (map) {
        for (const RoomMap::ImageLayer& layer : map->ImageLayers())
            if (!Resources::Exists(Kind::Sprite, layer.sprite))
                faults.push_back(MapFile(room) + ": layer '" + layer.name + "': field 'image': sprite '" +
                                 layer.sprite + "' does not exist (art/" + layer.sprite + ".png)");
    }
    return faults;
}

namespace {

std::string MissingTemplate(const std::string& path) {
    return "templates/" + path + ".json: the template '" + path + "' that the game creates does not exist";
}

}  // namespace

// Called for each room and again by CheckSharedResources, so that a single room can be checked
// alone. The repeated lines this gives are removed at the end of Run.
std::vector<std::string> AssetCheck::CheckEveryRoomsResources() {
    std::vector<std::string> faults;
    // The tools the room creates, and the hand its scene holds for the tutorial.
    for (const char* path :
         {"Prefabs/Tools/Duster", "Prefabs/Tools/Brush", "Prefabs/Tools/Sponge", "Prefabs/Tutorial/TutorialPointer"})
        if (!Resources::Exists(Kind::Template, path)) faults.push_back(MissingTemplate(path));
    if (!Resources::Exists(Kind::Scene, "Room"))
        faults.push_back("scenes/Room.json: the scene 'Room' that the game loads does not exist");
    return faults;
}

std::vector<std::string> AssetCheck::CheckSharedResources() {
    std::vector<std::string> faults = CheckEveryRoomsResources();
    for (const char* scene : {"Intro", "Splash", "Home", "Map"})
        if (!Resources::Exists(Kind::Scene, scene))
            faults.push_back(std::string("scenes/") + scene + ".json: the scene '" + scene +
                             "' that the game loads does not exist");
    // Settings faults are CheckSettings' to report; here only the names the network reads matter.
    engine::Log::StartCapture();
    const engine::LocalAdNetwork::Settings ads = engine::LocalAdNetwork::Settings::FromAssets();
    engine::Log::StopCapture();
    for (const std::string& path :
         {std::string("Prefabs/Persistent/SoundManager"), std::string("Prefabs/Persistent/GlobalVariables"),
          std::string("Prefabs/Persistent/EscapeButtonManager"), std::string("Prefabs/Persistent/AdController"),
          std::string("Prefabs/Persistent/FPSCounter"), ads.cardTemplate, ads.bannerTemplate})
        if (!Resources::Exists(Kind::Template, path)) faults.push_back(MissingTemplate(path));
    for (size_t i = 0; i < ads.creatives.size(); ++i) {
        const std::string& sprite = ads.creatives[i].sprite;
        // A creative may have no sprite: an empty name is passed over, and only a named sprite
        // must exist.
        if (!sprite.empty() && !Resources::Exists(Kind::Sprite, sprite))
            faults.push_back("settings/ads.json: creative " + std::to_string(i + 1) + ": field 'sprite': sprite '" +
                             sprite + "' does not exist (art/" + sprite + ".png)");
    }
    return faults;
}

// Builds every scene and template with the real loader and takes each line logged meanwhile as a
// fault. A message added to the loader as a mere note would therefore show up here as a fault too.
std::vector<std::string> AssetCheck::CheckLoadable() {
    namespace fs = std::filesystem;
    std::vector<std::string> faults;
    engine::World world;  // templates are built detached; nothing here runs a frame
    for (const char* folder : {"scenes", "templates"}) {
        const fs::path root = Resources::Root() / folder;
        std::error_code ec;
        // A missing folder is no fault here; the checks that need a particular scene or template
        // name it themselves.
        if (!fs::is_directory(root, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting keeps the report the same from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // Lexically: the file was found under root, and a linked file must keep its name here.
            std::string path = file.lexically_relative(root).replace_extension("").generic_string();
            engine::Log::StartCapture();
            if (std::string(folder) == "scenes") {
                // When the json cannot be read there is nothing to build, and the lines logged by
                // the failed load are the report.
                if (auto json = Resources::LoadJson(Kind::Scene, path))
                    engine::SceneLoader::BuildScene(*json, file.string());
            } else {
                engine::SceneLoader::BuildTemplate(path);
            }
            for (const std::string& line : engine::Log::StopCapture()) faults.push_back(line);
        }
    }
    return faults;
}

namespace {

// Every file under one assets folder whose name ends so, in a stable order.
std::vector<std::filesystem::path> FilesUnder(const char* folder, std::string_view ending) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path root = Resources::Root() / folder;
    if (!fs::is_directory(root, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the ending: a file called just ".png" would leave an empty
        // resource name.
        if (entry.is_regular_file(ec) && name.size() > ending.size() && name.ends_with(ending))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Turns a file into the name the loaders take: "Door/Open.clip.json" under anim, with the ending
// ".clip.json", loses its last 10 characters and becomes "Door/Open". The folder and ending must
// be the ones FilesUnder found the file with, since the ending is cut off by length without being
// compared.
std::string ResourcePathOf(const std::filesystem::path& file, const char* folder, std::string_view ending) {
    const std::string relative = file.lexically_relative(Resources::Root() / folder).generic_string();
    return relative.substr(0, relative.size() - ending.size());
}

}  // namespace

std::vector<std::string> AssetCheck::CheckImages() {
    std::vector<std::string> faults;
    for (const auto& file : FilesUnder("art", ".png")) {
        engine::Log::StartCapture();
        // Loading reads the header only; the pixels are decoded here, as a frame would.
        const std::shared_ptr<engine::Texture> texture = engine::Texture::LoadPng(file);
        const bool decoded = texture && texture->Decodes();
        const std::vector<std::string> lines = engine::Log::StopCapture();
        // One fault per image: the first logged line stands for the rest, and a plain message
        // covers a failure that logged nothing.
        if (!decoded) faults.push_back(lines.empty() ? file.string() + ": cannot be decoded" : lines.front());
    }
    return faults;
}

// Clips and controllers share one folder and are told apart by their double endings, so a json
// file with neither ending is not looked at. Loading fills in the error text when it returns
// nothing.
std::vector<std::string> AssetCheck::CheckAnimations() {
    std::vector<std::string> faults;
    for (const auto& file : FilesUnder("anim", ".clip.json")) {
        std::string error;
        if (!engine::AnimationClip::Load(ResourcePathOf(file, "anim", ".clip.json"), error)) faults.push_back(error);
    }
    for (const auto& file : FilesUnder("anim", ".controller.json")) {
        std::string error;
        if (!engine::AnimatorController::Load(ResourcePathOf(file, "anim", ".controller.json"), error))
            faults.push_back(error);
    }
    return faults;
}

std::vector<std::string> AssetCheck::CheckSettings() {
    std::vector<std::string> faults;
    const auto add = [&faults](const std::vector<std::string>& lines) {
        faults.insert(faults.end(), lines.begin(), lines.end());
    };
    // Keeps three cases apart: no entry means the file is missing, an entry holding null means it
    // exists but could not be read, and anything else is usable json. An unreadable file is
    // reported in the loop below, so the later steps pass over it without a second fault.
    std::map<std::string, std::shared_ptr<const nlohmann::json>> read;
    for (const auto& file : FilesUnder("settings", ".json")) {
        const std::string name = ResourcePathOf(file, "settings", ".json");
        engine::Log::StartCapture();
        read[name] = Resources::LoadJson(Kind::Settings, name);
        const std::vector<std::string> lines = engine::Log::StopCapture();
        if (!read[name]) faults.push_back(lines.empty() ? file.string() + ": cannot be read" : lines.front());
    }
    // Read as the game reads them, which says of every field it cannot take that the default stays.
    if (!read.contains("project")) {
        faults.push_back("settings/project.json: missing (it names the layers and the sorting layers)");
    } else if (read["project"]) {
        engine::Log::StartCapture();
        engine::ProjectSettings::Check(*read["project"], "settings/project.json");
        add(engine::Log::StopCapture());
    }
    if (!read.contains("ads")) {
        faults.push_back("settings/ads.json: missing (it sets the ad controller and the ad network)");
    } else if (read["ads"]) {
        // The controller's section is checked only if a reader was registered under "ads"; without
        // one, this step adds nothing and the network's own settings are still checked below.
        if (const auto reader = SettingsReaders().find("ads"); reader != SettingsReaders().end()) add(reader->second());
        engine::Log::StartCapture();
        // The settings themselves are not used: the call is made for the lines it logs about
        // fields it cannot take.
        engine::LocalAdNetwork::Settings::FromAssets();
        add(engine::Log::StopCapture());
    }
    return faults;
}

namespace {

// The string table ids that the scene or template json names in its texts' keys.
void CollectTextKeys(const nlohmann::json& j, std::set<std::string>& keys) {
    // Goes down through every object and array, because a text can sit at any depth. An object
    // such as {"type": "Text", "key": "title"} adds "title"; a text without a key adds nothing.
    if (j.is_object()) {
        if (j.value("type", "") == "Text" && j.contains("key") && j["key"].is_string()) keys.insert(j["key"]);
        for (const auto& [name, value] : j.items()) CollectTextKeys(value, keys);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectTextKeys(value, keys);
    }
}

std::string CodePoint(char32_t c) {
    char buffer[16];
    // At least four hex digits: 'A' gives U+0041, while U+1F600 keeps its five. Even eight digits
    // need only 11 bytes with the prefix and the end mark, so the buffer is large enough.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

std::vector<std::string> AssetCheck::MissingGlyphs(const std::vector<std::string>& texts,
                                                   const std::filesystem::path& font, const std::string& where) {
    std::vector<std::string> faults;
    // Each character is asked about once per call, however many texts contain it, so one missing
    // letter gives one line for this font and source.
    std::set<char32_t> asked;
    for (const std::string& text : texts) {
        const std::vector<char32_t> characters = engine::CharactersOf(text);
        for (size_t i = 0; i < characters.size(); ++i) {
            const char32_t c = characters[i];
            // A line break is laid out, never drawn.
            if (c == U'\n' || !asked.insert(c).second) continue;
            if (engine::TextRasterizer::Shared().HasGlyph(font, c)) continue;
            // Control characters and the replacement character are named by code alone, as
            // printing them would garble the line: a missing é reads "'é' (U+00E9)", a missing tab
            // only "(U+0009)".
            const bool printable = c >= 0x20 && c != 0x7F && c != U'\uFFFD';
            faults.push_back(where + ": fonts/" + font.filename().string() + " has no glyph for " +
                             (printable ? "'" + engine::CharactersText(c) + "' " : std::string()) + "(" + CodePoint(c) +
                             ")");
        }
    }
    return faults;
}

// Works in three steps: every language's table is compared with the first language's, then the
// text ids named by scenes, templates and ads are looked up, and last every font is tested against
// all the collected texts.
std::vector<std::string> AssetCheck::CheckStrings() {
    std::vector<std::string> faults;
    const auto add = [&faults](const std::vector<std::string>& lines) {
        faults.insert(faults.end(), lines.begin(), lines.end());
    };
    const auto fileOf = [](const char* code) { return std::string("lang/") + code + ".json"; };
    engine::Log::StartCapture();
    const auto base = Resources::LoadJson(Kind::Strings, kLanguages[0].code);
    std::vector<std::string> lines = engine::Log::StopCapture();
    // The first language is the measure for all the others and for the ids, so without it nothing
    // further can be compared and this is the only fault returned.
    if (!base) return {lines.empty() ? fileOf(kLanguages[0].code) + ": cannot be read" : lines.front()};
    std::vector<std::pair<std::string, std::vector<std::string>>> texts;
    for (const LanguageRow& language : kLanguages) {
        engine::Log::StartCapture();
        const auto table = Resources::LoadJson(Kind::Strings, language.code);
        lines = engine::Log::StopCapture();
        if (!table) {
            faults.push_back(lines.empty() ? fileOf(language.code) + ": cannot be read" : lines.front());
            // The remaining languages are still checked; only this one's texts are left out of the
            // glyph test.
            continue;
        }
        for (const std::string& problem : engine::Strings::Problems(*table, *base))
            faults.push_back(fileOf(language.code) + ": " + problem);
        texts.emplace_back(fileOf(language.code), engine::Strings::AllTexts(*table));
    }
    // These names come from the code rather than from a language file, so they are added as a list
    // of their own to have their glyphs tested as well.
    std::vector<std::string> ownNames;
    for (const LanguageRow& language : kLanguages) ownNames.emplace_back(language.ownName);
    texts.emplace_back("the languages' own names", ownNames);

    // Every id the scenes, templates and house ads name.
    std::set<std::string> keys;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& file : FilesUnder(folder, ".json")) {
            engine::Log::StartCapture();
            const auto json = Resources::LoadJson(folder == std::string("scenes") ? Kind::Scene : Kind::Template,
                                                  ResourcePathOf(file, folder, ".json"));
            // The captured lines are dropped on purpose: CheckLoadable goes through the same files
            // and reports what their loading logs.
            engine::Log::StopCapture();
            if (json) CollectTextKeys(*json, keys);
        }
    }
    for (const engine::LocalAdNetwork::Creative& creative : engine::LocalAdNetwork::Settings::FromAssets().creatives) {
        keys.insert(creative.headline);
        keys.insert(creative.body);
    }
    for (const std::string& key : keys) {
        // Only the first language is searched, as the comparison above already holds the other
        // tables against it.
        if (!base->contains(key)) faults.push_back(fileOf(kLanguages[0].code) + ": no text has the id '" + key + "'");
    }

    // Every font must cover every text in every language: a font lacking one language's letters is
    // reported even if it has all the others.
    for (const auto& file : FilesUnder("fonts", ".ttf")) {
        for (const auto& [where, list] : texts) add(MissingGlyphs(list, file, where));
    }
    return faults;
}

// Lets the owner of a settings section supply its own check, so this code needs no include of that
// owner's header. A second reader under the same name replaces the first.
void AssetCheck::SetSettingsReader(const std::string& settings, SettingsReader reader) {
    SettingsReaders()[settings] = std::move(reader);
}

std::vector<std::string> AssetCheck::CheckRoom(int room) {
    std::vector<std::string> faults;
    const auto add = [&faults](std::vector<std::string> more) {
        faults.insert(faults.end(), more.begin(), more.end());
    };
    const std::shared_ptr<const RoomTableReader::Result> read = RoomTableReader::ReadRoom(room);
    // With no table there are no rows to compare, so the read error is returned alone. Missing
    // columns, by contrast, are listed and the checks go on with what was read.
    if (!read->error.empty()) return {read->error};
    for (const std::string& column : read->missingColumns)
        faults.push_back(TableFile(room) + ": row 0: field '" + column + "': missing column");
    add(CheckTable(room, read->table));
    std::string mapFault;
    const std::optional<RoomMap> map = RoomMap::Load(room, mapFault);
    if (map)
        add(CheckMap(room, read->table, *map));
    else
        faults.push_back(mapFault);
    // Runs even when the map failed to load, passing null, so that a broken map does not hide
    // missing sprites and templates.
    add(CheckResources(room, read->table, map ? &*map : nullptr));
    add(CheckEveryRoomsResources());
    return faults;
}

std::vector<std::string> AssetCheck::Run() {
    std::vector<std::string> faults;
    const auto add = [&faults](std::vector<std::string> more) {
        faults.insert(faults.end(), more.begin(), more.end());
    };
    int rooms = 0;
    for (int room = 1; room <= kRoomCount; ++room) {
        // A room without a table is only noted in the log and skipped; it becomes a fault when no
        // room at all has one.
        if (!Resources::Exists(Kind::Room, RoomTableReader::RoomFileName(room))) {
            engine::Log::Line("asset check: note: room " + std::to_string(room) + " has no table (" + TableFile(room) +
                              "); skipped");
            continue;
        }
        ++rooms;
        add(CheckRoom(room));
    }
    if (rooms == 0) faults.push_back("rooms/: no room has a table (Room1.csv ... Room8.csv)");
    add(CheckSharedResources());
    add(CheckSettings());
    add(CheckStrings());
    add(CheckImages());
    add(CheckAnimations());
    add(CheckLoadable());
    // One line per fault: what every room needs is checked with each room, and a file read by
    // several checks may be named by each in the same words.
    std::vector<std::string> once;
    std::set<std::string> seen;
    // Keeps the first of equal lines and the order they were found in. The set stores its own copy
    // before the line is moved out, so the move cannot spoil later comparisons.
    for (std::string& fault : faults)
        if (seen.insert(fault).second) once.push_back(std::move(fault));
    return once;
}
