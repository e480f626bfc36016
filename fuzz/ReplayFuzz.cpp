// The replay file: whatever the bytes, the reader gives a replay or one line, and a replay it gives
// writes out as text it reads back as the same replay.
#include <cstdlib>

#include "app/replay/Replay.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    const ReplayRead read = Replay::Parse(InputText(data, size));
    if (!read.replay) {
        if (read.error.empty() || read.error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const ReplayRead again = Replay::Parse(read.replay->ToText());
    if (!again.replay || !(*again.replay == *read.replay)) std::abort();
    return 0;
}
