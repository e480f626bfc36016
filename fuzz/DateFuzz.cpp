// The date text the daily rewards store: a parsed date must print back as the same date.
#include <cstdlib>

#include "engine/platform/DateTime.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<engine::DateTime> date = engine::DateTime::Parse(InputText(data, size));
    if (!date) return 0;
    if (!date->IsValid() || engine::DateTime::Parse(date->ToText()) != date) std::abort();
    (void)date->AddDays(1).AddSeconds(-1);
    return 0;
}
