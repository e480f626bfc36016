#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/synth/Recipe.h"

namespace synth {

// Reads the recipe text format (README.md beside this file). A recipe that is wrong anywhere gives no
// recipe and one line: "<source>:<line>: field '<name>': <what is wrong>".
class RecipeParser {
public:
    struct Result {
        std::optional<Recipe> recipe;
        std::string error;
    };

    static Result Parse(std::string_view text, const std::string& source);
};

}  // namespace synth
