/*
 * Checks the lookup of translated texts: the fallback to English, the filling of braced values,
 * plural forms, digit grouping, the comparison of a table with the English one, and UTF-8
 * decoding. Strings keeps the chosen language and its tables as static state, set by Use and
 * cleared by Reset, so a test that calls Use must be followed by Reset or its language would leak
 * into the next. The English table below serves both as the fallback and as the model other tables
 * are measured against.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

using nlohmann::json;

// Holds the two shapes a text can have: a plain string, or an object with a "one" and an "other"
// form for a text that depends on a count.
const json kEnglish = {
    {"play", "Play"}, {"best", "Best time {time}"}, {"left", {{"one", "{n} hint left"}, {"other", "{n} hints left"}}}};

// Captures the log around each test, so that reports of missing texts can be counted, and resets
// the tables even when a check fails.
struct StringsTest : ::testing::Test {
    void SetUp() override { Log::StartCapture(); }
    void TearDown() override {
        Log::StopCapture();
        Strings::Reset();
    }
};

TEST_F(StringsTest, AMissingTextShowsTheEnglishOneAndSaysSoOnce) {
    // The German table lacks "play" and "left", so asking for "play" has to fall back to English.
    Strings::Use("de", {{"best", "Bestzeit {time}"}}, kEnglish);
    EXPECT_EQ(Strings::Get("best", {{"time", "4:45"}}), "Bestzeit 4:45");
    EXPECT_EQ(Strings::Get("play"), "Play");
    EXPECT_EQ(Strings::Get("play"), "Play");
    const std::vector<std::string> lines = Log::Captured();
    // "play" was asked for twice above, but one line may name it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("'play'") != std::string::npos; }),
              1);
    // An id no table holds shows nothing, never the id itself.
    EXPECT_EQ(Strings::Get("nowhere"), "");
    EXPECT_TRUE(Log::Contains("no text has the id 'nowhere'"));
}

// The form and the shown text are checked separately, so a failure tells a wrong plural rule from
// wrong number formatting.
struct CountCase {
    const char* language;
    long long count;
    PluralForm form;
    const char* shown;
};

class CountedText : public ::testing::TestWithParam<CountCase> {};

// French reads 0 and 1 as singular, the other languages 1 alone; numbers keep each one's separators.
TEST_P(CountedText, TakesTheLanguagesFormAndNumber) {
    const CountCase& c = GetParam();
    EXPECT_EQ(Strings::FormFor(c.language, c.count), c.form);
    // The English table is passed as the language's own, so the words stay the same and only the
    // plural form and the separators vary with the language.
    Strings::Use(c.language, kEnglish, kEnglish);
    EXPECT_EQ(Strings::Count("left", c.count), c.shown);
    // This fixture has no TearDown, so the test clears the static tables itself.
    Strings::Reset();
}

// Zero tells the rules apart: "fr" gives "0 hint left" where "en" and "de" give "0 hints left".
// The French separator is a no-break space, written as an escape because it would look like a
// plain space here.
INSTANTIATE_TEST_SUITE_P(Languages, CountedText,
                         ::testing::Values(CountCase{"en", 0, PluralForm::Other, "0 hints left"},
                                           CountCase{"en", 1, PluralForm::One, "1 hint left"},
                                           CountCase{"en", 2, PluralForm::Other, "2 hints left"},
                                           CountCase{"en", 9999999, PluralForm::Other, "9,999,999 hints left"},
                                           CountCase{"de", 0, PluralForm::Other, "0 hints left"},
                                           CountCase{"de", 1234, PluralForm::Other, "1.234 hints left"},
                                           CountCase{"es", 1, PluralForm::One, "1 hint left"},
                                           CountCase{"pt-BR", 9999999, PluralForm::Other, "9.999.999 hints left"},
                                           CountCase{"fr", 0, PluralForm::One, "0 hint left"},
                                           CountCase{"fr", 1, PluralForm::One, "1 hint left"},
                                           CountCase{"fr", 2, PluralForm::Other, "2 hints left"},
                                           CountCase{"fr", 9999999, PluralForm::Other,
                                                     "9\u00a0999\u00a0999 hints left"}));

TEST(StringsNumber, SetsThousandsApartOnlyWhereThereAreThousands) {
    EXPECT_EQ(Strings::Number("en", 0), "0");
    EXPECT_EQ(Strings::Number("en", 999), "999");
    EXPECT_EQ(Strings::Number("en", 1000), "1,000");
    // Groups of three are counted from the right and the minus sign stays outside them, so no
    // separator follows it.
    EXPECT_EQ(Strings::Number("de", -1234567), "-1.234.567");
}

// The name becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TableCase {
    const char* name;
    json table;
    std::vector<std::string> problems;
};

class TableProblems : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableProblems, NameEachIdThatIsWrong) {
    EXPECT_EQ(Strings::Problems(GetParam().table, kEnglish), GetParam().problems);
}

// Each faulty table breaks one rule and is otherwise complete, so its list holds exactly one
// problem. Values are compared by name: {zeit} in place of {time} is reported. For a counted text
// each form is compared by itself, so "Noch ein Tipp", which drops {n}, is reported as the "one"
// form while "other" passes.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableProblems,
    ::testing::Values(TableCase{"Complete", kEnglish, {}},
                      TableCase{"Missing",
                                {{"play", "Jugar"}, {"left", {{"one", "Queda {n}"}, {"other", "Quedan {n}"}}}},
                                {"'best' is missing"}},
                      TableCase{
                          "Extra",
                          {{"play", "Jouer"}, {"best", "Record {time}"}, {"left", kEnglish["left"]}, {"plau", "Jouer"}},
                          {"'plau' is not an id of the English table"}},
                      TableCase{"FormMissing",
                                {{"play", "Jogar"}, {"best", "Recorde {time}"}, {"left", {{"other", "{n} dicas"}}}},
                                {"'left' has no \"one\" form"}},
                      TableCase{"NotCounted",
                                {{"play", "Spielen"}, {"best", "Bestzeit {time}"}, {"left", "{n} Tipps"}},
                                {"'left' must be a text per count"}},
                      TableCase{"OtherValue",
                                {{"play", "Spielen"}, {"best", "Bestzeit {zeit}"}, {"left", kEnglish["left"]}},
                                {"'best' names other {values} than the English"}},
                      TableCase{"CountedOtherValue",
                                {{"play", "Spielen"},
                                 {"best", "Bestzeit {time}"},
                                 {"left", {{"one", "Noch ein Tipp"}, {"other", "{n} Tipps"}}}},
                                {"'left' (one) names other {values} than the English"}}),
    [](const ::testing::TestParamInfo<TableCase>& c) { return std::string(c.param.name); });

// A character of several bytes gives one code point, such as the no-break space, 0xA0. The lone
// byte C3 opens a two-byte sequence that never ends, and gives the replacement character U+FFFD
// instead of being dropped. CharactersText goes the other way, from code point to UTF-8.
TEST(StringsCharacters, ReadUtf8AndMarkBrokenBytes) {
    EXPECT_EQ(CharactersOf("Día\u00a0!"), (std::vector<char32_t>{U'D', U'í', U'a', 0xA0, U'!'}));
    EXPECT_EQ(CharactersOf("\xC3"), std::vector<char32_t>{0xFFFD});
    EXPECT_EQ(CharactersText(0x4E2D), "\u4e2d");
}

}  // namespace
}  // namespace engine
