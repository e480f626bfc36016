/*
 * Runs TextFile against real files in a temporary folder, reading them as text, as bytes and as
 * JSON. The calls return a bool and report through an error string that a success leaves empty, so
 * the tests compare that string with the expected line. An optional last argument replaces the
 * path as the name in that line. ReadJson joins the read and the parse, so its tests expect either
 * kind of failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::TextFile;

TEST(TextFileTest, ReadsEveryByteOfAFile) {
    TempFolder folder;
    // The explicit length keeps the bytes after the embedded NUL, where a plain C string would
    // end.
    const std::string binary("a\0b\r\n\xff", 6);
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // read.
    std::ofstream(folder.File("data.bin"), std::ios::binary) << binary;
    std::ofstream(folder.File("empty.txt"));
    // Filled beforehand to show that a read replaces the text and a success clears the error.
    std::string text = "stale", error = "stale";
    ASSERT_TRUE(TextFile::Read(folder.File("data.bin"), text, error));
    EXPECT_EQ(text, binary);
    EXPECT_EQ(error, "");
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(TextFile::ReadBytes(folder.File("data.bin"), bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    ASSERT_TRUE(TextFile::Read(folder.File("empty.txt"), text, error));
    EXPECT_EQ(text, "");
}

TEST(TextFileTest, AFileThatCannotBeReadIsOneLineSayingWhy) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("rooms"));
    std::string text = "stale", error;
    EXPECT_FALSE(TextFile::Read(folder.File("none.json"), text, error));
    EXPECT_EQ(error, folder.File("none.json") + ": cannot be read (it does not exist)");
    EXPECT_EQ(text, "");
    EXPECT_FALSE(TextFile::Read(folder.File("rooms"), text, error));
    EXPECT_EQ(error, folder.File("rooms") + ": cannot be read (it is a folder)");
    // Filled beforehand, so the check below shows that a failed read empties the output.
    std::vector<std::uint8_t> bytes{1, 2};
    EXPECT_FALSE(TextFile::ReadBytes(folder.File("none.ogg"), bytes, error, "sound/none.ogg"));
    EXPECT_EQ(error, "sound/none.ogg: cannot be read (it does not exist)");
    EXPECT_TRUE(bytes.empty());
    // Readers that open a file their own way (images) get the same line from here.
    EXPECT_FALSE(TextFile::Readable(folder.File("rooms"), error));
    EXPECT_EQ(error, folder.File("rooms") + ": cannot be read (it is a folder)");
    EXPECT_FALSE(TextFile::Readable(folder.File("none.png"), error, "art/none.png"));
    EXPECT_EQ(error, "art/none.png: cannot be read (it does not exist)");
    // The error still holds the line about art/none.png here, so the next success has to clear it.
    std::ofstream(folder.File("there.png")) << "x";
    EXPECT_TRUE(TextFile::Readable(folder.File("there.png"), error));
    EXPECT_EQ(error, "");
}

struct BrokenJson {
    const char* text;
    const char* line;
};

class TextFileJsonTest : public testing::TestWithParam<BrokenJson> {};

TEST_P(TextFileJsonTest, BrokenJsonNamesTheFileAndWhereItBroke) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(TextFile::ParseJson(GetParam().text, out, error, "rooms/Room2.tmj"));
    EXPECT_EQ(error, GetParam().line);
}

// Bytes count from 1 and include line breaks: in the second case the first line is bytes 1 to 12,
// its break 13, "  1," 14 to 17, the next break 18, and the brace 19. A number overflow is
// reported without a position.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileJsonTest,
    testing::Values(
        BrokenJson{"",
                   "rooms/Room2.tmj: not valid JSON at byte 1 (line 1, column 1: syntax error while parsing "
                   "value - unexpected end of input; expected '[', '{', or a literal)"},
        BrokenJson{"{\"layers\": [\n  1,\n}",
                   "rooms/Room2.tmj: not valid JSON at byte 19 (line 3, column 1: "
                   "syntax error while parsing value - unexpected '}'; expected '[', "
                   "'{', or a literal)"},
        BrokenJson{"[1e999]", "rooms/Room2.tmj: not valid JSON (number overflow parsing '1e999')"}));

TEST(TextFileTest, ReadJsonReadsThenParsesUnderOneName) {
    TempFolder folder;
    std::ofstream(folder.File("good.json")) << R"({"length": 0.5})";
    // The text is 11 bytes long, so the parser meets the end of input at byte 12.
    std::ofstream(folder.File("cut.json")) << R"({"length": )";
    nlohmann::json out;
    std::string error;
    ASSERT_TRUE(TextFile::ReadJson(folder.File("good.json"), out, error)) << error;
    EXPECT_EQ(out["length"], 0.5);
    EXPECT_FALSE(TextFile::ReadJson(folder.File("cut.json"), out, error));
    // Searching back from position 0 can match only at the start, so this tests a prefix and
    // leaves the parser's own wording open.
    EXPECT_EQ(error.rfind(folder.File("cut.json") + ": not valid JSON at byte 12 (line 1, column 12: ", 0), 0u)
        << error;
    EXPECT_FALSE(TextFile::ReadJson(folder.File("none.json"), out, error, "anim/none.json"));
    EXPECT_EQ(error, "anim/none.json: cannot be read (it does not exist)");
}

}  // namespace
