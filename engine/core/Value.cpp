/*
 * Names the type of content a Value holds, as a short readable word.
 */
#include "engine/core/Value.h"

namespace engine {

const char* ValueKindName(const Value& value) {
    // Case numbers are positions in Value's alternative list: a type inserted there shifts every
    // later one.
    switch (value.index()) {
        case 0:
            return "missing";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "float";
        case 4:
            return "string";
        case 5:
            return "2D vector";
        case 6:
            return "3D vector";
        case 7:
            return "scene object";
        case 8:
            return "behaviour";
    }
    return "unknown";
}

}  // namespace engine
