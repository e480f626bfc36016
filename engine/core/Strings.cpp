/*
 * Looks up player texts by id in the language's table, then in the base table, and fills in their
 * values. Use installs both tables in one shared static state, which the lookups read through
 * Entry; TextOf then picks the plural form and Fill replaces the marks in braces. Problems and
 * AllTexts work only on the tables passed to them and leave that state alone. Two helpers at the
 * end convert between UTF-8 and code points. Nothing here locks, so Use must not run while another
 * thread reads.
 */
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct StringsState {
    std::string language;
    nlohmann::json table = nlohmann::json::object();
    nlohmann::json base = nlohmann::json::object();
    int generation = 0;
    // The ids already said to be missing, so a text read every frame gives one line.
    std::set<std::string, std::less<>> told;
};

StringsState& State() {
    // Built on the first call, so lookups made during static initialisation elsewhere find it
    // ready.
    static StringsState state;
    return state;
}

const char* FormName(PluralForm form) { return form == PluralForm::One ? "one" : "other"; }

// The entry of id in the language's table, else the base table's (said once per id), else null.
const nlohmann::json* Entry(std::string_view id) {
    StringsState& s = State();
    const std::string key(id);
    if (auto it = s.table.find(key); it != s.table.end()) return &*it;
    const auto base = s.base.find(key);
    // Recorded before the base result is tested, so an id gives at most one line, whichever of the
    // two it is, until Use clears the set.
    const bool first = s.told.insert(key).second;
    if (base == s.base.end()) {
        if (first) Log::Warning("strings: no text has the id '" + key + "'");
        return nullptr;
    }
    if (first) Log::Line("strings: '" + key + "' is not in the " + s.language + " table; the English text is shown");
    // Points into the stored tables, so it is good only until the next Use or Reset.
    return &*base;
}

// A plain string ignores form. A counted entry without the wanted form falls back to "other":
// {"other": "{n} coins"} gives "{n} coins" for One as well. Null, or an entry with no usable
// string, gives an empty text.
std::string TextOf(const nlohmann::json* entry, PluralForm form) {
    if (!entry) return "";
    if (entry->is_string()) return entry->get<std::string>();
    if (entry->is_object()) {
        const auto it = entry->find(FormName(form));
        if (it != entry->end() && it->is_string()) return it->get<std::string>();
        const auto other = entry->find("other");
        if (other != entry->end() && other->is_string()) return other->get<std::string>();
    }
    return "";
}

std::string Fill(std::string text, std::string_view name, const std::string& value) {
    const std::string mark = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value. Starting again at the same place would never
    // end if the value held its own mark, as "{n}" put in for n.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// The names a text puts in braces.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> names;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        names.insert(text.substr(open + 1, close - open - 1));
    }
    return names;
}

bool IsCounted(const nlohmann::json& entry) { return entry.is_object(); }

}  // namespace

void Strings::Use(std::string language, const nlohmann::json& table, const nlohmann::json& base) {
    StringsState& s = State();
    s.language = std::move(language);
    s.table = table.is_object() ? table : nlohmann::json::object();
    s.base = base.is_object() ? base : nlohmann::json::object();
    // Ids reported for the previous tables may be missing from the new ones too, and are then
    // reported again.
    s.told.clear();
    // Goes up even when the same tables are passed again, and on Reset, so a changed number means
    // "read again", not "the text differs".
    ++s.generation;
}

void Strings::Reset() { Use("", nlohmann::json::object(), nlohmann::json::object()); }

const std::string& Strings::Language() { return State().language; }

int Strings::Generation() { return State().generation; }

std::string Strings::Get(std::string_view id) { return TextOf(Entry(id), PluralForm::Other); }

std::string Strings::Get(std::string_view id, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text = Get(id);
    for (const auto& [name, value] : values) text = Fill(std::move(text), name, value);
    return text;
}

std::string Strings::Count(std::string_view id, long long count) {
    return Fill(TextOf(Entry(id), FormFor(Language(), count)), "n", Number(count));
}

// Asks the tables directly and not through Entry, so testing for an id neither logs nor uses up
// its one line.
bool Strings::Has(std::string_view id) {
    const std::string key(id);
    return State().table.contains(key) || State().base.contains(key);
}

// Matches "fr" itself or a region such as "fr-CA", but not another code that merely begins with
// those letters. A count of -1 is Other in every language.
PluralForm Strings::FormFor(std::string_view language, long long count) {
    if (language == "fr" || language.starts_with("fr-"))
        return count == 0 || count == 1 ? PluralForm::One : PluralForm::Other;
    return count == 1 ? PluralForm::One : PluralForm::Other;
}

std::string Strings::Number(std::string_view language, long long value) {
    // Only the part before the hyphen counts, so "pt-BR" is written as "pt"; without a hyphen,
    // find gives npos and the whole code is taken.
    const std::string primary(language.substr(0, language.find('-')));
    std::string separator = ",";
    if (primary == "de" || primary == "es" || primary == "pt") separator = ".";
    if (primary == "fr") separator = "\u00a0";
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    // The sign is cut from the string because negating the smallest long long would overflow.
    if (negative) digits.erase(0, 1);
    // Works from the right, so earlier insertions do not move the places still to come. 1234567
    // has 7 digits: at 4 it becomes "1234,567", at 1 "1,234,567", and -2 ends the loop. Stopping
    // at 0 keeps 123456 from getting a leading separator.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), separator);
    return negative ? "-" + digits : digits;
}

std::vector<std::string> Strings::Problems(const nlohmann::json& table, const nlohmann::json& base) {
    std::vector<std::string> problems;
    if (!table.is_object()) return {"the table is not an object of id to text"};
    for (const auto& [id, entry] : table.items()) {
        if (!base.contains(id)) problems.push_back("'" + id + "' is not an id of the English table");
        if (entry.is_string()) continue;
        if (!entry.is_object()) {
            problems.push_back("'" + id + "' is neither a text nor a text per count");
            continue;
        }
        for (const char* form : {"one", "other"}) {
            // The contains test must come first: operator[] on a const JSON object is undefined
            // for a missing key.
            if (!entry.contains(form) || !entry[form].is_string())
                problems.push_back("'" + id + "' has no \"" + form + "\" form");
        }
    }
    for (const auto& [id, entry] : base.items()) {
        const auto it = table.find(id);
        if (it == table.end()) {
            problems.push_back("'" + id + "' is missing");
            continue;
        }
        if (IsCounted(entry) != IsCounted(*it)) {
            problems.push_back("'" + id + "' must be " + (IsCounted(entry) ? "a text per count" : "one text"));
            continue;
        }
        // The base's "other" text is the measure for both forms, so a "one" text that drops {n} is
        // reported when the base's "other" has it. A missing "one" form is read as "other" by
        // TextOf and so is not reported a second time here.
        const std::string baseText = TextOf(&entry, PluralForm::Other);
        for (PluralForm form : {PluralForm::Other, PluralForm::One}) {
            const std::string which = IsCounted(entry) ? std::string(" (") + FormName(form) + ")" : "";
            if (Placeholders(TextOf(&*it, form)) != Placeholders(baseText))
                problems.push_back("'" + id + "'" + which + " names other {values} than the English");
            // A plain text has one form, so a second pass would repeat the same line.
            if (!IsCounted(entry)) break;
        }
    }
    return problems;
}

std::vector<std::string> Strings::AllTexts(const nlohmann::json& table) {
    std::vector<std::string> texts;
    if (!table.is_object()) return texts;
    for (const auto& [id, entry] : table.items()) {
        if (entry.is_string()) texts.push_back(entry.get<std::string>());
        if (!entry.is_object()) continue;
        // Takes the strings under any key, not just "one" and "other".
        for (const auto& [form, text] : entry.items()) {
            if (text.is_string()) texts.push_back(text.get<std::string>());
        }
    }
    return texts;
}

// The lead byte's high bits tell the length, and each following byte carries six bits. U+00E9
// takes two: 0xC0 | 3 is 0xC3, and 0x80 | 0x29 is 0xA9.
std::string CharactersText(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::vector<char32_t> CharactersOf(std::string_view utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Counts the bytes that must follow the lead byte; -1 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a failure only one byte is skipped, so a good character behind it survives: 0xC3
        // followed by "A" gives U+FFFD and then "A".
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

}  // namespace engine
