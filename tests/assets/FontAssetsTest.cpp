/*
 * Reads the game's built font files byte by byte, without a font library, and checks that each is
 * a complete TrueType font. The folder comes from the environment variable TIDY_ASSETS, which has
 * to be set. Header, table count and table directory are read in that order, and the size checks
 * guard the reads after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TextFile.h"

namespace {

namespace fs = std::filesystem;

// Reads four bytes, highest first: 00 01 00 00 gives 0x00010000. The caller makes sure that at + 3
// lies inside the buffer.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

class FontAssetsTest : public testing::TestWithParam<const char*> {};

// A whole TrueType font, not a truncated copy: its table directory fits the file and holds the tables
// SDL_ttf needs to lay out text.
TEST_P(FontAssetsTest, IsACompleteTrueTypeFont) {
    const char* assets = std::getenv("TIDY_ASSETS");
    ASSERT_NE(assets, nullptr);
    const fs::path path = fs::path(assets) / "fonts" / GetParam();
    std::vector<std::uint8_t> b;
    std::string error;
    ASSERT_TRUE(engine::TextFile::ReadBytes(path, b, error)) << error;
    ASSERT_GT(b.size(), 12u);
    const std::uint32_t version = Be32(b, 0);
    EXPECT_TRUE(version == 0x00010000u || version == 0x74727565u /* 'true' */) << std::hex << version;
    const std::size_t tables = static_cast<std::size_t>(b[4] << 8 | b[5]);
    // The header takes 12 bytes and each entry 16, so 14 tables need 236; the loop below reads
    // nothing beyond that.
    ASSERT_GE(b.size(), 12 + 16 * tables);
    std::set<std::string> tags;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        // Offset plus length is summed in 64 bits, as a 32-bit sum could wrap round to a small
        // number and pass.
        const std::uint64_t end = static_cast<std::uint64_t>(Be32(b, entry + 8)) + Be32(b, entry + 12);
        EXPECT_LE(end, b.size()) << "table " << i << " runs past the end";
        tags.insert(std::string(b.begin() + static_cast<std::ptrdiff_t>(entry),
                                b.begin() + static_cast<std::ptrdiff_t>(entry + 4)));
    }
    for (const char* needed : {"cmap", "glyf", "head", "hmtx", "loca", "name"}) {
        EXPECT_TRUE(tags.count(needed)) << path << " has no '" << needed << "' table";
    }
}

INSTANTIATE_TEST_SUITE_P(Game, FontAssetsTest,
                         testing::Values("Game-Regular.ttf", "Game-Bold.ttf", "Fallback-Regular.ttf"),
                         [](const testing::TestParamInfo<const char*>& file) {
                             std::string name = file.param;
                             // "Game-Regular.ttf" becomes "GameRegular", as a case name may hold
                             // only letters, digits and underscores.
                             name.erase(name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
