/*
 * Checks how the game settles on a language from the command line, the stored choice, the system's
 * locales and finally English. The table tests hand these sources straight to Language::Choose,
 * which needs no store. The fixture tests go through the shared state instead: they open an empty
 * in-memory store, reset the statics, then follow a choice through PrefKeys, Language::Start and
 * the loaded texts. A last test covers the lookup of a single language code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameClasses.h"
#include "game/state/Language.h"
#include "game/state/PrefKeys.h"
#include "tests/support/BuiltAssets.h"

using engine::PreferenceStore;

namespace {

// name becomes the test's suffix, so it has to be unique and made of letters and digits. system is
// in order of preference.
struct ChoiceCase {
    const char* name;
    std::string option, stored;
    std::vector<std::string> system;
    std::string chosen;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The command line's choice first, then the stored one, then the system's first language the game
// speaks (whole, or another country's form of it), then English.
TEST_P(LanguageChoice, TakesTheFirstItSpeaks) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(Language::Choose(c.option, c.stored, c.system), c.chosen);
}

// For {"ja-JP", "de-AT"} the first entry matches nothing and is skipped, and the second falls back
// to de. "pt_BR.UTF-8" matches once its encoding is ignored and its underscore is taken as a
// hyphen. A stored "klingon" counts as no choice, so the system's de-DE still decides, not
// English.
INSTANTIATE_TEST_SUITE_P(Sources, LanguageChoice,
                         ::testing::Values(ChoiceCase{"SystemWhole", "", "", {"fr-FR", "en-US"}, "fr"},
                                           ChoiceCase{
                                               "SystemSkipsWhatItDoesNotSpeak", "", "", {"ja-JP", "de-AT"}, "de"},
                                           ChoiceCase{"SystemEncoding", "", "", {"pt_BR.UTF-8"}, "pt-BR"},
                                           ChoiceCase{"SystemOtherPortuguese", "", "", {"pt-PT"}, "pt-BR"},
                                           ChoiceCase{"SystemOtherSpanish", "", "", {"es-MX"}, "es"},
                                           ChoiceCase{"SystemNone", "", "", {}, "en"},
                                           ChoiceCase{"SystemNothingSpoken", "", "", {"ja", "C"}, "en"},
                                           ChoiceCase{"StoredOverSystem", "", "es", {"fr-FR"}, "es"},
                                           ChoiceCase{"StoredDamagedFallsToSystem", "", "klingon", {"de-DE"}, "de"},
                                           ChoiceCase{"OptionOverStored", "pt-br", "es", {"fr-FR"}, "pt-BR"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& c) { return std::string(c.param.name); });

struct LanguageStore : ::testing::Test {
    void SetUp() override {
        PreferenceStore::OpenInMemory();
        ResetGameStatics();
    }
};

TEST_F(LanguageStore, KeepsThePlayersChoiceUnderItsOwnKeyAndRefusesAnythingElse) {
    EXPECT_EQ(PrefKeys::ReadLanguage(), "");
    PrefKeys::StoreLanguage("fr");
    EXPECT_EQ(PreferenceStore::Current().GetString(PrefKeys::kLanguage), "fr");
    EXPECT_EQ(PrefKeys::ReadLanguage(), "fr");
    EXPECT_EQ(PrefKeys::Refusal(PrefKeys::kLanguage), "");
    // Text that names no language of the game reads as no choice, and Refusal gives the reason.
    PreferenceStore::Current().SetString(PrefKeys::kLanguage, "../../etc");
    engine::Log::StartCapture();
    EXPECT_EQ(PrefKeys::ReadLanguage(), "");
    engine::Log::StopCapture();
    EXPECT_EQ(PrefKeys::Refusal(PrefKeys::kLanguage), "not a language of the game");
    // A number under this key gets its own reason, apart from the one for unknown text.
    PreferenceStore::Current().SetInt(PrefKeys::kLanguage, 3);
    EXPECT_EQ(PrefKeys::Refusal(PrefKeys::kLanguage), "a number, not a language");
}

// A run's --lang shows its language and stores nothing; the player's choice in the settings is stored
// and wins over it; the next run speaks the stored one.
TEST_F(LanguageStore, TheCommandLineSetsOneRunAndThePlayersChoiceWins) {
    // The root has to be set before Start, since the German text is looked up further down.
    engine::Resources::SetRoot(AssetsHolding("lang/en.json"));
    Language::SetSystemLocales({"es-ES"});
    Language::Start();
    EXPECT_EQ(Language::Current(), "es");
    // With nothing stored and a Spanish system, de can only come from the override.
    Language::Override("de");
    Language::Start();
    EXPECT_EQ(Language::Current(), "de");
    EXPECT_EQ(engine::Strings::Get("title.play"), "Spielen");
    EXPECT_FALSE(PreferenceStore::Current().HasKey(PrefKeys::kLanguage));
    // Next gives fr while de is current. Store switches the language at once, with no new Start,
    // and writes the key.
    Language::Store(Language::Next());
    EXPECT_EQ(Language::Current(), "fr");
    EXPECT_EQ(PreferenceStore::Current().GetString(PrefKeys::kLanguage), "fr");
    // Stands for a new run. The reset must drop the override, or de would win over the stored fr
    // in Start.
    ResetGameStatics();
    Language::Start();
    EXPECT_EQ(Language::Current(), "fr");
    // The loaded texts are shared by the whole process, so they are put back for the tests that
    // follow.
    engine::Strings::Reset();
}

// Find returns null when no code matches. A bare "pt" is not enough here, although Choose turns
// "pt-PT" into pt-BR: the looser match by country belongs to Choose.
TEST(LanguageFind, MatchesACodeWhateverItsCaseOrSeparator) {
    EXPECT_EQ(Language::Find("PT_br")->code, std::string("pt-BR"));
    EXPECT_EQ(Language::Find("pt"), nullptr);
    EXPECT_EQ(Language::Find(""), nullptr);
}

}  // namespace
