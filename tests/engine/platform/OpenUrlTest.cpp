/*
 * Checks which addresses OpenUrl passes on to the installed opener and which it refuses with a log
 * line. The fixture swaps in an opener that records the address, so nothing is really opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

namespace engine {
namespace {

class OpenUrlTest : public testing::Test {
protected:
    void SetUp() override {
        // The opener captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed. Returning true makes OpenUrl report success.
        SetUrlOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        SetUrlOpener({});
    }
    std::vector<std::string> opened;
};

TEST_F(OpenUrlTest, WebAndStoreAddressesOpen) {
    // The upper-case address shows that the scheme is matched without regard to case.
    for (const char* url : {"https://example.org/app", "http://example.org", "market://details?id=com.example.game",
                            "itms-apps://itunes.apple.com/app/id1", "HTTPS://EXAMPLE.ORG"}) {
        EXPECT_TRUE(OpenUrl(url)) << url;
    }
    EXPECT_EQ(opened.size(), 5u);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(OpenUrlTest, OtherAddressesAreRefusedWithALine) {
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "https:", "example.org",
                            "https://x\n", ":nothing"}) {
        EXPECT_FALSE(OpenUrl(url)) << url;
    }
    EXPECT_TRUE(opened.empty());
    // One line for each of the eight refused addresses, the empty one included.
    EXPECT_EQ(Log::Captured().size(), 8u);
}

}  // namespace
}  // namespace engine
