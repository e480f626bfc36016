#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

// What every target shares: the input as text, JSON parsed without exceptions, and a quiet log (a
// fault line per input would drown the fuzzer's own output).
inline std::string_view InputText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::optional<nlohmann::json> InputJson(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    nlohmann::json j = nlohmann::json::parse(InputText(data, size), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}
