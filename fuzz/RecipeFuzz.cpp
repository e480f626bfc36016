// Sound recipes: the parser, which reads every number and name of the text format.
#include "fuzz/FuzzInput.h"
#include "tools/synth/RecipeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)synth::RecipeParser::Parse(InputText(data, size), "fuzz.recipe");
    return 0;
}
