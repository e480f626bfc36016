#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

// A fault in a controller or clip file: the field (a path such as "states[2].clip") and what is
// wrong with it. Thrown by the readers below and caught by the file's loader, which turns it into
// one log line; it never leaves this module.
struct AnimFileError {
    std::string field;
    std::string message;
};

// Typed reads of the members of one JSON object in an animation file, with the field path used in
// the error. A missing optional member gives the fallback; a member of the wrong kind is an error.
class AnimFileReader {
public:
    static void ExpectObject(const nlohmann::json& j, const std::string& field);
    static const nlohmann::json* Find(const nlohmann::json& object, std::string_view key);
    static std::string Text(const nlohmann::json& object, std::string_view key, const std::string& field);
    static std::string OptionalText(const nlohmann::json& object, std::string_view key, const std::string& field,
                                    std::string fallback);
    static float Number(const nlohmann::json& object, std::string_view key, const std::string& field);
    static float OptionalNumber(const nlohmann::json& object, std::string_view key, const std::string& field,
                                float fallback);
    static bool OptionalFlag(const nlohmann::json& object, std::string_view key, const std::string& field,
                             bool fallback);
    // A list member; an empty list when missing and not required.
    static const nlohmann::json& List(const nlohmann::json& object, std::string_view key, const std::string& field,
                                      bool required);
    // A message argument: true/false, a whole number, a number, a text, or [x, y] / [x, y, z].
    static Value Argument(const nlohmann::json& j, const std::string& field);

    static std::string Join(const std::string& field, std::string_view key) {
        return field.empty() ? std::string(key) : field + "." + std::string(key);
    }
    static std::string Index(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }
};

}  // namespace engine
