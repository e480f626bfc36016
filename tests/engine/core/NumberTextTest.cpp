#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

struct FloatCase {
    const char* text;
    bool parses;
    float value;  // when it parses and is finite
};

// from_chars' rule, which the strtof way must keep: the whole text, no space, no '+', no hex.
const FloatCase kCases[] = {
    {"0", true, 0.0f},  {"1.5", true, 1.5f},    {"-2.25", true, -2.25f}, {".5", true, 0.5f}, {"-.5", true, -0.5f},
    {"3.", true, 3.0f}, {"1e3", true, 1000.0f}, {"2.5E-1", true, 0.25f}, {"inf", true, 0},   {"-Infinity", true, 0},
    {"nan", true, 0},   {"", false, 0},         {"-", false, 0},         {" 1", false, 0},   {"1 ", false, 0},
    {"+1", false, 0},   {"0x10", false, 0},     {"-0X1p3", false, 0},    {"1e", false, 0},   {"1,5", false, 0},
    {"1.5f", false, 0}, {"in", false, 0},       {"1e400", false, 0},     {"--1", false, 0},
};

TEST(NumberText, ParseFloatTakesTheWholeTextAsFromCharsDoes) {
    for (const auto& parse : {ParseFloat, ParseFloatWithStrtof}) {
        for (const FloatCase& c : kCases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\"" + (parse == ParseFloat ? "" : " through strtof"));
            float out = 42.0f;
            EXPECT_EQ(parse(c.text, out), c.parses);
            if (!c.parses) {
                EXPECT_EQ(out, 42.0f) << "a refused text leaves the value alone";
            } else if (std::isfinite(out)) {
                EXPECT_FLOAT_EQ(out, c.value);
            }
        }
    }
}

}  // namespace
}  // namespace engine
