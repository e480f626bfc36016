/*
 * Picks the language of a run and hands its texts to engine::Strings. Start chooses from the
 * override, the stored code and the system's locales in that order, so Override and
 * SetSystemLocales must come before it to count. Start and Store both end in Show, which loads the
 * tables; Current and Next then read back what engine::Strings holds. Codes are compared in their
 * normal form but handed on as kLanguages spells them.
 */
#include "game/state/Language.h"

#include <SDL_locale.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Resources.h"
#include "game/state/GameStatics.h"
#include "game/state/PrefKeys.h"

namespace {

// A locale or code as the tables name it: lower case, "-" between its parts, without an encoding or
// a variant ("pt_BR.UTF-8" and "pt-br" are "pt-br").
std::string Normal(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (c == '.' || c == '@') break;
        out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Without a "-", find gives npos and the whole code is returned.
std::string Primary(const std::string& normal) { return normal.substr(0, normal.find('-')); }

// A table that cannot be loaded becomes an empty object, which Show takes as unreadable.
nlohmann::json TableOf(const std::string& code) {
    const auto table = engine::Resources::LoadJson(engine::Resources::Kind::Strings, code);
    return table ? *table : nlohmann::json::object();
}

}  // namespace

const LanguageRow* Language::Find(std::string_view code) {
    const std::string wanted = Normal(code);
    for (const LanguageRow& row : kLanguages) {
        if (Normal(row.code) == wanted) return &row;
    }
    return nullptr;
}

std::string Language::FromLocales(std::span<const std::string> locales) {
    // Each locale is tried whole and then by its language before the next one, so "de-AT" ahead of
    // "fr" gives "de".
    for (const std::string& locale : locales) {
        if (const LanguageRow* whole = Find(locale)) return whole->code;
        // Another country's form of a language the game speaks reads the one it has.
        const std::string primary = Primary(Normal(locale));
        for (const LanguageRow& row : kLanguages) {
            if (!primary.empty() && Primary(Normal(row.code)) == primary) return row.code;
        }
    }
    return kLanguages[0].code;
}

std::string Language::Choose(const std::string& option, const std::string& stored,
                             std::span<const std::string> systemLocales) {
    if (const LanguageRow* row = Find(option)) return row->code;
    if (const LanguageRow* row = Find(stored)) return row->code;
    return FromLocales(systemLocales);
}

std::vector<std::string> Language::SystemLocales() {
    // A given list wins even when it is empty; SDL is then not asked.
    if (givenLocales_) return *givenLocales_;
    std::vector<std::string> locales;
#ifndef __EMSCRIPTEN__
    // In a browser the page passes its languages (--locales): SDL's own reading of them needs one,
    // and the same game runs under node too.
    SDL_Locale* list = SDL_GetPreferredLocales();
    // The list ends at an entry without a language, and a country may be null. The strings are
    // copied because the list is freed below.
    for (const SDL_Locale* l = list; l && l->language; ++l)
        locales.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : ""));
    SDL_free(list);
#endif
    return locales;
}

void Language::SetSystemLocales(std::vector<std::string> locales) { givenLocales_ = std::move(locales); }

void Language::Start() {
    const std::vector<std::string> system = SystemLocales();
    Show(Choose(override_, PrefKeys::ReadLanguage(), system));
}

void Language::Override(std::string code) { override_ = std::move(code); }

void Language::Store(const std::string& code) {
    const LanguageRow* row = Find(code);
    if (!row) return;
    // The player's own choice wins over the command line's for the rest of the run.
    override_.clear();
    // The row's own spelling is stored, so "pt_br" is kept as "pt-BR".
    PrefKeys::StoreLanguage(row->code);
    Show(row->code);
}

bool Language::Show(const std::string& code) {
    const LanguageRow* row = Find(code);
    // An unknown code counts as English, so the result is still true if the English table can be
    // read.
    const std::string chosen = row ? row->code : kLanguages[0].code;
    const nlohmann::json base = TableOf(kLanguages[0].code);
    const bool english = chosen == kLanguages[0].code;
    const nlohmann::json table = english ? base : TableOf(chosen);
    // Both tables must have entries, since the base fills the gaps of the other.
    const bool read = !table.empty() && !base.empty();
    if (!read) engine::Log::Warning("strings: the " + chosen + " texts cannot be read; English is shown");
    engine::Strings::Use(read ? chosen : kLanguages[0].code, read ? table : base, base);
    engine::Log::Line("language: " + engine::Strings::Language());
    return read;
}

std::string Language::Current() {
    const std::string& shown = engine::Strings::Language();
    return shown.empty() ? kLanguages[0].code : shown;
}

std::string Language::Next() {
    const LanguageRow* current = Find(Current());
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
        // Comparing addresses works because Find returns a pointer into kLanguages. From "pt-BR"
        // at index 4, (4 + 1) % 5 = 0 leads back to "en".
        if (&kLanguages[i] == current) return kLanguages[(i + 1) % std::size(kLanguages)].code;
    }
    return kLanguages[0].code;
}

engine::ClassLoadValues<std::string, std::optional<std::vector<std::string>>> Language::classLoad_{
    GameStatics(), override_, givenLocales_};
