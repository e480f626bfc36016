#pragma once
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The forms a counted text takes in the game's languages: "one" for a count the language reads as
// singular, "other" for every other count.
enum class PluralForm { One, Other };

// The texts the player sees, by id, in one language, with the base language (English) under it. A
// table is a JSON object of id to text, or of id to {"one": ..., "other": ...} for a text that shows a
// count. A text names what is put into it in braces: "Best time {time}", "Reward in {n} s".
// An id the language lacks is taken from the base table, with one debug line per id and language;
// an id neither table holds shows as nothing (with one warning), never as the id itself.
class Strings {
public:
    // The tables of a run: language's code ("es", "pt-BR") and its table, and the base one. A table
    // that is not an object counts as empty.
    static void Use(std::string language, const nlohmann::json& table, const nlohmann::json& base);
    // Back to no tables at all (a new run, a test).
    static void Reset();

    static const std::string& Language();
    // Counts every change of tables, so a text that names an id knows when to read it again.
    static int Generation();

    // The text of id.
    static std::string Get(std::string_view id);
    // The text of id with each {name} replaced by its value.
    static std::string Get(std::string_view id, std::initializer_list<std::pair<std::string_view, std::string>> values);
    // The form of id for count, with {n} replaced by the count as the language writes numbers.
    static std::string Count(std::string_view id, long long count);
    // Whether the language's or the base table holds id.
    static bool Has(std::string_view id);

    // Which form a language reads count in: French reads 0 and 1 as singular, the others 1 alone.
    static PluralForm FormFor(std::string_view language, long long count);
    // A whole number with its thousands set apart as the language does: "9,999,999" in English,
    // "9.999.999" in German, Spanish and Portuguese, "9 999 999" (no-break spaces) in French.
    static std::string Number(std::string_view language, long long value);
    static std::string Number(long long value) { return Number(Language(), value); }

    // What is wrong with a language's table beside the base one, one line each: an id missing or not
    // the base's, a counted text without both forms or counted where the base is not, other {values}.
    static std::vector<std::string> Problems(const nlohmann::json& table, const nlohmann::json& base);
    // Every text of a table, each form of a counted one included, for checks that read them all.
    static std::vector<std::string> AllTexts(const nlohmann::json& table);
};

// The characters of a UTF-8 text, each broken sequence read as U+FFFD, for checks of what a font draws.
std::vector<char32_t> CharactersOf(std::string_view utf8);
// One character as UTF-8.
std::string CharactersText(char32_t c);

// The text of id in the run's language.
inline std::string Tr(std::string_view id) { return Strings::Get(id); }

}  // namespace engine
