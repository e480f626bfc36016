/*
 * Feeds recipe texts to RecipeParser::Parse and checks either the Recipe it builds or the error it
 * gives. The table of bad recipes pins the start of each message, which names the file, line and
 * field, while the later tests read whole sounds and music back field by field. Texts are passed
 * in memory, and the file name serves only to label errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/TestNames.h"
#include "tools/synth/RecipeParser.h"

namespace synth {
namespace {

// One broken text and where its error must point. The line counts from 1, and field holds either a
// field's name or a whole section header with its brackets. The description becomes the test's
// name.
struct BadRecipe {
    const char* what;
    const char* text;
    int line;
    const char* field;
};

const char* const kMusicHead = "[music]\ntempo = 120\nbars = 2\n[instrument lead]\n[track melody]\ninstrument = lead\n";

class RecipeParserErrorTest : public testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeParserErrorTest, NamesFileLineAndField) {
    const BadRecipe& bad = GetParam();
    const RecipeParser::Result result = RecipeParser::Parse(bad.text, "Bad.recipe");
    ASSERT_FALSE(result.recipe.has_value()) << bad.what;
    const std::string expected = "Bad.recipe:" + std::to_string(bad.line) + ": field '" + bad.field + "': ";
    // Only the start is compared, so the wording after the field's name is free to change.
    EXPECT_EQ(result.error.rfind(expected, 0), 0u) << bad.what << "\n got: " << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line only: " << result.error;
}

std::string Music(const char* notes) { return std::string(kMusicHead) + "notes = " + notes + "\n"; }

// The rows keep bare pointers into these strings, so they must live as long as the tests; a
// temporary's c_str() would dangle.
const std::string kBadNote = Music("C4:4 H4:4");
// The bar line comes after 3 beats of 4.
const std::string kBarLine = Music("C4 C4 C4 | C4 C4 C4 C4 C4");
const std::string kPartBar = Music("C4:3");
// 12 beats are three whole bars, but they do not go evenly into a loop of 4 * 4 = 16.
const std::string kUneven = std::string(
    "[music]\ntempo = 120\nbars = 4\n[instrument lead]\n[track melody]\n"
    "instrument = lead\nnotes = C4:12\n");
// The tie's one beat and the 7 after it would fill the loop exactly, so only the tie can be at
// fault.
const std::string kLoneTie = Music("_ C4:7");
const std::string kLateStep = Music("C4:8") + "step = 0.5\n";
// Twelve bars, or 48 beats, against a loop of 8.
const std::string kLongPattern = Music("C4:4 C4:4 C4:4 C4:4 C4:4 C4:4 C4:4 C4:4 C4:4 C4:4 C4:4 C4:4");

INSTANTIATE_TEST_SUITE_P(
    Table, RecipeParserErrorTest,
    testing::Values(
        BadRecipe{"field before any header", "attack = 0.1\n", 1, "attack"},
        BadRecipe{"section before the header", "# a comment\n[layer]\nwave = sine\n", 2, "[layer]"},
        BadRecipe{"a number that is a word", "[sound]\n[layer]\nattack = fast\n", 3, "attack"},
        BadRecipe{"unknown wave", "[sound]\n[layer]\nwave = organ\n", 3, "wave"},
        BadRecipe{"misspelt field", "[sound]\n[layer]\natack = 0.1\n", 3, "atack"},
        BadRecipe{"broken glide", "[sound]\n[layer]\npitch = 880 -> in 0.1\n", 3, "pitch"},
        BadRecipe{"unknown note", "[sound]\n[layer]\npitch = H4\n", 3, "pitch"},
        BadRecipe{"sustain above one", "[sound]\n[layer]\nsustain = 1.5\n", 3, "sustain"},
        BadRecipe{"field set twice", "[sound]\n[layer]\ngain = 1\ngain = 2\n", 4, "gain"},
        BadRecipe{"peak at full scale", "[sound]\npeak = 0\n[layer]\n", 2, "peak"},
        BadRecipe{"no equals sign", "[sound]\n[layer]\nwave sine\n", 3, "wave"},
        BadRecipe{"field without value", "[sound]\n[layer]\nwave =\n", 3, "wave"},
        BadRecipe{"echo feeding back too much", "[sound]\n[layer]\necho = 0.1 1.5\n", 3, "echo"},
        BadRecipe{"unknown filter", "[sound]\n[layer]\nfilter = notch 400\n", 3, "filter"},
        BadRecipe{"two headers", "[sound]\n[music]\n", 2, "[music]"},
        BadRecipe{"sound without layers", "\n[sound]\npeak = -3\n", 2, "[sound]"},
        BadRecipe{"track in a sound", "[sound]\n[track a]\n", 2, "[track a]"},
        BadRecipe{"layer in music", "[music]\nbars = 1\n[layer]\n", 3, "[layer]"},
        BadRecipe{"music without bars",
                  "[music]\ntempo = 90\n[instrument a]\n[track t]\ninstrument = a\nnotes = C4:4\n", 1, "bars"},
        BadRecipe{"loop too long",
                  "[music]\ntempo = 30\nbars = 64\n[instrument a]\n[track t]\ninstrument = a\nnotes = C4:4\n", 1,
                  "bars"},
        BadRecipe{"unknown instrument", "[music]\nbars = 1\n[instrument a]\n[track t]\ninstrument = b\nnotes = C4:4\n",
                  4, "instrument"},
        BadRecipe{"instrument defined twice", "[music]\nbars = 1\n[instrument a]\n[instrument a]\n", 4,
                  "[instrument a]"},
        BadRecipe{"track without notes", "[music]\nbars = 1\n[instrument a]\n[track t]\ninstrument = a\n", 4, "notes"},
        BadRecipe{"bad note in a pattern", kBadNote.c_str(), 7, "notes"},
        BadRecipe{"bar line inside a bar", kBarLine.c_str(), 7, "notes"},
        BadRecipe{"pattern of part of a bar", kPartBar.c_str(), 7, "notes"},
        BadRecipe{"pattern that does not divide the loop", kUneven.c_str(), 7, "notes"},
        BadRecipe{"tie with nothing to hold", kLoneTie.c_str(), 7, "notes"},
        BadRecipe{"step after notes", kLateStep.c_str(), 8, "step"},
        BadRecipe{"pattern longer than the loop", kLongPattern.c_str(), 7, "notes"}),
    [](const testing::TestParamInfo<BadRecipe>& c) { return testnames::Words(c.param.what); });

TEST(RecipeParserTest, ReadsASoundWithGlidesTimesAndComments) {
    const char* text =
        "# a chime\n"
        "[sound]\n"
        "peak = -6   # quieter than the rest\n"
        "[layer ding]\n"
        "wave = triangle\n"
        "pitch = A4 -> 880hz in 20ms\n"
        "attack = 5ms\n"
        "lowpass = 2000\n"
        "echo = 0.1 0.5\n"
        "at = 0.25s\n";
    const RecipeParser::Result result = RecipeParser::Parse(text, "Chime.recipe");
    ASSERT_TRUE(result.recipe.has_value()) << result.error;
    const Recipe& r = *result.recipe;
    EXPECT_EQ(r.kind, Recipe::Kind::Sound);
    EXPECT_EQ(r.channels, 1);
    EXPECT_DOUBLE_EQ(r.peakDb, -6.0);
    ASSERT_EQ(r.layers.size(), 1u);
    const Layer& layer = r.layers[0];
    EXPECT_EQ(layer.voice.wave, Waveform::Triangle);
    // Pitches are kept as note numbers however they are written: A4 is 440 Hz and number 69, and
    // 880hz becomes 69 + 12 * log2(880 / 440) = 81.
    EXPECT_NEAR(layer.pitch.from, 69.0, 1e-9);
    EXPECT_NEAR(layer.pitch.to, 81.0, 1e-9);  // an octave up, in note numbers
    // Times are kept in seconds, so 20ms reads as 0.02.
    EXPECT_NEAR(layer.pitch.time, 0.02, 1e-12);
    EXPECT_NEAR(layer.voice.adsr.attack, 0.005, 1e-12);
    EXPECT_NEAR(layer.at, 0.25, 1e-12);
    ASSERT_TRUE(layer.voice.lowpass.has_value());
    // The filter's cutoff uses the same scale as pitch: 2000 Hz is about 95.2.
    EXPECT_NEAR(layer.voice.lowpass->to, 69.0 + 12.0 * std::log2(2000.0 / 440.0), 1e-9);
    // 0.5^5 is the first repeat below -26 dB.
    EXPECT_EQ(layer.voice.echo.taps, 5);
}

TEST(RecipeParserTest, ToleratesWindowsLineEndsAndAByteOrderMark) {
    // The mark's three bytes stand right before the header, and each line ends in a carriage
    // return. Left in place, they would spoil the section's name and turn the wave into "saw\r".
    const RecipeParser::Result result =
        RecipeParser::Parse("\xEF\xBB\xBF[sound]\r\n[layer]\r\nwave = saw\r\n", "Crlf.recipe");
    ASSERT_TRUE(result.recipe.has_value()) << result.error;
    EXPECT_EQ(result.recipe->layers.at(0).voice.wave, Waveform::Saw);
}

TEST(RecipeParserTest, ReadsMusicWithSharpsThatAreNotComments) {
    // A # inside a note is a sharp, while the one after a space starts a comment, so the last line
    // must keep its chord and lose the words behind it.
    const char* text =
        "[music]\n"
        "tempo = 96\n"
        "beats = 3\n"
        "bars = 4\n"
        "[instrument keys]\n"
        "echo = 0.75b 0.3 2\n"
        "[track a]\n"
        "instrument = keys\n"
        "pan = -0.5\n"
        "notes = C#4 F#4 A4 | C#4+E4:3 # one chord\n";
    const RecipeParser::Result result = RecipeParser::Parse(text, "Loop.recipe");
    ASSERT_TRUE(result.recipe.has_value()) << result.error;
    const Recipe& r = *result.recipe;
    EXPECT_EQ(r.channels, 2);
    EXPECT_EQ(r.beatsPerBar, 3);
    ASSERT_EQ(r.tracks.size(), 1u);
    const Track& track = r.tracks[0];
    EXPECT_EQ(track.instrumentIndex, 0);
    // Three notes of one beat and a chord of 3 make two bars of 3 beats, half of the four-bar
    // loop, so the pattern fits evenly.
    EXPECT_DOUBLE_EQ(track.lengthBeats, 6.0);
    ASSERT_EQ(track.events.size(), 4u);
    EXPECT_EQ(track.events[0].notes, std::vector<double>{61.0});
    EXPECT_EQ(track.events[3].notes, (std::vector<double>{61.0, 64.0}));
    // The b suffix keeps the delay in beats, so 0.75 is stored as written and not turned into
    // seconds.
    EXPECT_TRUE(r.instruments[0].voice.echo.inBeats);
    EXPECT_DOUBLE_EQ(r.instruments[0].voice.echo.delay, 0.75);
}

}  // namespace
}  // namespace synth

namespace synth {
namespace {

// Found by fuzzing: a line of a vertical tab alone was a field without a single word.
TEST(RecipeParserBlanks, EveryBlankTheWordSplitSkipsMakesAnEmptyLine) {
    // Nothing but blanks is still an error, since no header was found, and its message must stay
    // on one line.
    const RecipeParser::Result blank = RecipeParser::Parse("\n\v\n\f\n", "Blank.recipe");
    EXPECT_FALSE(blank.recipe.has_value());
    EXPECT_EQ(blank.error.find('\n'), std::string::npos) << blank.error;
    // The same blanks between real lines are skipped, even ahead of the header.
    EXPECT_TRUE(RecipeParser::Parse("\v\n[sound]\n\f\n[layer]\nwave = sine\n", "Ok.recipe").recipe.has_value());
}

}  // namespace
}  // namespace synth
