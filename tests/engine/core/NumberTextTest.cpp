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

// Every case of the table through one parse, said as how in a failure.
template <class T>
void ExpectTheRuleOfFromChars(bool (*parse)(std::string_view, T&), const char* how) {
    for (const FloatCase& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"" + how);
        T out = 42;
        EXPECT_EQ(parse(c.text, out), c.parses);
        if (!c.parses) {
            EXPECT_EQ(out, 42) << "a refused text leaves the value alone";
        } else if (std::isfinite(out)) {
            EXPECT_EQ(out, static_cast<T>(c.value));
        }
    }
}

TEST(NumberText, ParseFloatTakesTheWholeTextAsFromCharsDoes) {
    ExpectTheRuleOfFromChars<float>(ParseFloat, "");
    ExpectTheRuleOfFromChars<float>(ParseFloatWithStrtof, " through strtof");
}

// A double is read by the same rule, and as exactly.
TEST(NumberText, ParseDoubleTakesTheWholeTextAsFromCharsDoes) {
    ExpectTheRuleOfFromChars<double>(ParseDouble, "");
    ExpectTheRuleOfFromChars<double>(ParseDoubleWithStrtod, " through strtod");
    for (const auto& parse : {ParseDouble, ParseDoubleWithStrtod}) {
        double out = 0;
        EXPECT_TRUE(parse("0.1000000000000000055511151231257827", out));
        EXPECT_EQ(out, 0.1);
    }
}

}  // namespace
}  // namespace engine
