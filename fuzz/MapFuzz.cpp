// Tiled maps: the map reader, then the map rules against a table that names a few anchors.
#include "fuzz/FuzzInput.h"
#include "game/content/AssetCheck.h"
#include "game/content/RoomMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<nlohmann::json> j = InputJson(data, size);
    if (!j) return 0;
    std::string fault;
    const std::optional<RoomMap> map = RoomMap::Parse(*j, "fuzz.tmj", fault);
    if (!map) return 0;
    static const RoomTable table =
        RoomTableReader::ReadText(
            "key,ACTION,START_POS_ANCHORS,END_POS_ANCHOR\nPillow_A,move,A1;A2,E1\nCobweb*1,clean,A3,\n", "fuzz.csv")
            .table;
    AssetCheck::CheckMap(1, table, *map);
    for (const std::string& name : map->AnchorOrder()) (void)map->Anchor(name);
    return 0;
}
