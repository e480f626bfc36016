/*
 * Turns members of parsed JSON into typed values and throws AnimFileError with the full path of
 * the bad field when one does not fit. Lookups by key go through Find, so absent and null mean the
 * same to all of them: optional reads give their fallback and required ones throw. The caller
 * passes the path of the enclosing object, and Join adds the key to it.
 */
#include "engine/anim/AnimFileReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

void AnimFileReader::ExpectObject(const nlohmann::json& j, const std::string& field) {
    if (!j.is_object()) throw AnimFileError{field.empty() ? "(file)" : field, "expects an object {...}"};
}

// The result points into object, so it is valid only while that JSON lives unchanged. An explicit
// null gives nullptr too.
const nlohmann::json* AnimFileReader::Find(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string AnimFileReader::Text(const nlohmann::json& object, std::string_view key, const std::string& field) {
    const nlohmann::json* j = Find(object, key);
    if (!j) throw AnimFileError{Join(field, key), "is missing"};
    if (!j->is_string()) throw AnimFileError{Join(field, key), "expects a text"};
    return j->get<std::string>();
}

std::string AnimFileReader::OptionalText(const nlohmann::json& object, std::string_view key, const std::string& field,
                                         std::string fallback) {
    if (!Find(object, key)) return fallback;
    return Text(object, key, field);
}

float AnimFileReader::Number(const nlohmann::json& object, std::string_view key, const std::string& field) {
    const nlohmann::json* j = Find(object, key);
    if (!j) throw AnimFileError{Join(field, key), "is missing"};
    float number = 0;
    if (!ReadFiniteFloat(*j, number)) throw AnimFileError{Join(field, key), "expects a finite number"};
    return number;
}

float AnimFileReader::OptionalNumber(const nlohmann::json& object, std::string_view key, const std::string& field,
                                     float fallback) {
    if (!Find(object, key)) return fallback;
    return Number(object, key, field);
}

bool AnimFileReader::OptionalFlag(const nlohmann::json& object, std::string_view key, const std::string& field,
                                  bool fallback) {
    const nlohmann::json* j = Find(object, key);
    if (!j) return fallback;
    if (!j->is_boolean()) throw AnimFileError{Join(field, key), "expects true or false"};
    return j->get<bool>();
}

const nlohmann::json& AnimFileReader::List(const nlohmann::json& object, std::string_view key, const std::string& field,
                                           bool required) {
    // Static because the function returns a reference; a local array would be gone by the time the
    // caller loops over it.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json* j = Find(object, key);
    if (!j) {
        if (required) throw AnimFileError{Join(field, key), "is missing"};
        return kEmpty;
    }
    if (!j->is_array()) throw AnimFileError{Join(field, key), "expects a list [...]"};
    return *j;
}

Value AnimFileReader::Argument(const nlohmann::json& j, const std::string& field) {
    if (j.is_boolean()) return j.get<bool>();
    int whole = 0;
    float number = 0;
    // Whole numbers are tried before floats, because the float read takes them as well and a
    // receiver would then get 3 as a float instead of an int.
    if (ReadWholeNumber(j, whole)) return whole;
    if (ReadFiniteFloat(j, number)) return number;
    if (j.is_string()) return j.get<std::string>();
    // The element count picks the type: [1, 2] gives a Vec2 and [1, 2, 3] a Vec3. Lists of other
    // sizes fall through to the error at the end.
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        float v[3] = {0, 0, 0};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadFiniteFloat(j[i], v[i])) throw AnimFileError{field, "expects numbers in [x, y] or [x, y, z]"};
        }
        if (j.size() == 2) return Vec2(v[0], v[1]);
        return Vec3(v[0], v[1], v[2]);
    }
    throw AnimFileError{field, "expects true/false, a number, a text, [x, y] or [x, y, z]"};
}

}  // namespace engine
