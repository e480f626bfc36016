#include "Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OptionCase {
    std::vector<std::string> args;
    bool accepted;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class OptionNumbers : public ::testing::TestWithParam<OptionCase> {};

// Numbers that are not finite or out of their range are usage errors, never a run that cannot end
// or a clock that turns to NaN.
TEST_P(OptionNumbers, TakeOnlyFiniteValuesInTheirRange) {
    const Options o = Options::Parse(GetParam().args);
    EXPECT_EQ(o.error.empty(), GetParam().accepted) << o.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionNumbers,
    ::testing::Values(OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "0.02"}, true},
                      OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "nan"}, false},
                      OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "inf"}, false},
                      OptionCase{{"--headless", "--frames", "3", "--fixed-dt", "-nan"}, false},
                      OptionCase{{"--headless", "--seconds", "nan"}, false},
                      OptionCase{{"--headless", "--seconds", "inf"}, false},
                      OptionCase{{"--headless", "--seconds", "1e300"}, false},
                      OptionCase{{"--headless", "--seconds", "172800"}, true},
                      OptionCase{{"--headless", "--frames", "4294967297"}, false},
                      OptionCase{{"--headless", "--frames", "10368000"}, true},
                      OptionCase{{"--headless", "--frames", "1", "--size", "8193x600"}, false},
                      OptionCase{{"--headless", "--frames", "1", "--room", "9"}, false},
                      OptionCase{{"--headless", "--room", "1", "--monkey", "1000"}, true},
                      OptionCase{{"--headless", "--room", "1", "--monkey", "0"}, false},
                      OptionCase{{"--headless", "--monkey", "5", "--autoplay"}, false}));

}  // namespace
