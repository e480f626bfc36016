#include "Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Options, NowTakesOneLocalDateAndTime) {
    const Options ok = Options::Parse({"--now", "2026-12-31T23:59:00", "--fps"});
    EXPECT_EQ(ok.error, "");
    ASSERT_TRUE(ok.now.has_value());
    EXPECT_EQ(*ok.now, (engine::DateTime{2026, 12, 31, 23, 59, 0}));
    EXPECT_TRUE(ok.fps);
    EXPECT_FALSE(Options::Parse({}).now.has_value());
    EXPECT_FALSE(Options::Parse({}).fps);
    for (const char* bad : {"2026-12-31", "2026-02-30T10:00:00", "2026-12-31T23:59:00Z", "31.12.2026 23:59"}) {
        const Options o = Options::Parse({"--now", bad});
        EXPECT_NE(o.error.find("--now takes a local date and time"), std::string::npos) << bad;
    }
    EXPECT_NE(Options::Parse({"--now"}).error.find("--now needs"), std::string::npos);
}

}  // namespace
