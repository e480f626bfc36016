/*
 * Runs values of the --ads option through Options::Parse and checks the ad mode and fill rate that
 * come out, or that an error does. Each row of the table becomes one run of the parameterised
 * test, and a plain test covers a command line without the option.
 */
#include <gtest/gtest.h>

#include <string>

#include "Options.h"

struct AdsOptionCase {
    std::string value;
    AdsChoice::Mode mode;
    float fillRate;
    bool error;
};

class AdsOptionTest : public ::testing::TestWithParam<AdsOptionCase> {};

TEST_P(AdsOptionTest, ChoosesTheNetworkOrRefusesTheValue) {
    const Options o = Options::Parse({"--headless", "--frames", "1", "--ads", GetParam().value});
    EXPECT_EQ(!o.error.empty(), GetParam().error) << o.error;
    // For a refused value only the presence of an error counts, so the mode and fill rate given in
    // the error rows are not compared.
    if (GetParam().error) return;
    EXPECT_EQ(o.ads.mode, GetParam().mode);
    EXPECT_FLOAT_EQ(o.ads.fillRate, GetParam().fillRate);
}

// The fill share may be 0, but 1.5 and a missing number are refused like an unknown word.
INSTANTIATE_TEST_SUITE_P(Ads, AdsOptionTest,
                         ::testing::Values(AdsOptionCase{"off", AdsChoice::Mode::Off, 1, false},
                                           AdsOptionCase{"test", AdsChoice::Mode::Test, 1, false},
                                           AdsOptionCase{"fail", AdsChoice::Mode::Fail, 1, false},
                                           AdsOptionCase{"fill=0.25", AdsChoice::Mode::Fill, 0.25f, false},
                                           AdsOptionCase{"fill=0", AdsChoice::Mode::Fill, 0, false},
                                           AdsOptionCase{"fill=1.5", AdsChoice::Mode::Settings, 1, true},
                                           AdsOptionCase{"fill=", AdsChoice::Mode::Settings, 1, true},
                                           AdsOptionCase{"sometimes", AdsChoice::Mode::Settings, 1, true}));

TEST(AdsOption, WithoutItTheSettingsDecide) {
    EXPECT_EQ(Options::Parse({"--headless", "--frames", "1"}).ads.mode, AdsChoice::Mode::Settings);
    EXPECT_NE(Options::HelpText().find("--ads MODE"), std::string::npos);
}
