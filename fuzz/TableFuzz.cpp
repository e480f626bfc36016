// Room tables: the reader, then the rules every room's table keeps.
#include "fuzz/FuzzInput.h"
#include "game/content/AssetCheck.h"
#include "game/content/RoomTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    const RoomTableReader::Result read = RoomTableReader::ReadText(std::string(InputText(data, size)), "fuzz.csv");
    if (read.error.empty()) AssetCheck::CheckTable(1, read.table);
    return 0;
}
