#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassLoadValues.h"

// A language the game speaks: its code (the string table's file name in lang/, and what is stored and
// given to --lang) and its name as its own speakers write it, for the settings popup.
struct LanguageRow {
    const char* code;
    const char* ownName;
};

// The languages of the game, English first: English is the base every other table falls back to.
inline constexpr LanguageRow kLanguages[] = {
    {"en", "English"}, {"es", "Español"}, {"de", "Deutsch"}, {"fr", "Français"}, {"pt-BR", "Português"},
};

class Language {
public:
    // The row of a language code, matched without regard to case and to "_" or "-" ("pt_br"); none
    // for a code the game does not speak.
    static const LanguageRow* Find(std::string_view code);
    // The first of the system's preferred locales ("de-AT", "pt_BR.UTF-8", "fr") the game speaks,
    // whole or by its language alone ("es-MX" is "es", "pt-PT" is "pt-BR"); "en" when none is.
    static std::string FromLocales(std::span<const std::string> locales);
    // The language a run speaks: the command line's when given, else the stored one, else the system's.
    static std::string Choose(const std::string& option, const std::string& stored,
                              std::span<const std::string> systemLocales);
    // The system's preferred locales: those given (the browser page passes its own), else SDL's.
    static std::vector<std::string> SystemLocales();
    static void SetSystemLocales(std::vector<std::string> locales);

    // Reads the run's language as Choose does and shows its texts.
    static void Start();
    // The command line's choice: this run only; the stored one stays as it is.
    static void Override(std::string code);
    // The settings popup's choice: stored, and every text shows in it from now on.
    static void Store(const std::string& code);
    // Shows the texts of code (English where its table lacks one); false, with English shown, when
    // the table cannot be read.
    static bool Show(const std::string& code);
    // The language shown now.
    static std::string Current();
    // The one after the current one, in the order of kLanguages, round to the first.
    static std::string Next();

private:
    inline static std::string override_;
    inline static std::optional<std::vector<std::string>> givenLocales_;
    static engine::ClassLoadValues<std::string, std::optional<std::vector<std::string>>> classLoad_;
};
