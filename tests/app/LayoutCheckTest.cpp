#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/LayoutCheck.h"
#include "game/state/Language.h"
#include "tests/support/BorrowedAssets.h"

namespace {

// One control of the fixture screen: a button (a picture with a Button) or a text, placed on the
// design canvas by its centre.
std::string Control(const std::string& name, float x, float y, float w, float h, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5],
        "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
           std::to_string(h) + "]}" + extra + "]}";
}
std::string Button(const std::string& name, float x, float y, float size) {
    return Control(name, x, y, size, size, R"(, {"type": "Image", "sprite": "UI/Buttons/ButtonRoundCoral"},
        {"type": "Button"})");
}
std::string Text(const std::string& name, float x, float y, float w, float h, const std::string& text) {
    return Control(name, x, y, w, h, R"(, {"type": "Text", "text": ")" + text + R"(", "font": "Game-Bold",
        "fontSize": 60, "alignment": "middleCenter"})");
}

// A text showing the string table's text of id.
std::string KeyedText(const std::string& name, float w, float h, const std::string& id) {
    return Control(name, 0, 0, w, h, R"(, {"type": "Text", "key": ")" + id + R"(", "font": "Game-Bold",
        "fontSize": 60, "alignment": "middleCenter"})");
}

std::string Screen(const std::vector<std::string>& controls) {
    std::string children;
    for (const std::string& c : controls) children += (children.empty() ? "" : ", ") + c;
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "sortingLayerName": "UI"}], "children": [)" +
           children + "]}]}";
}

// A button that does what handler names when tapped; interactable false for one in sight but shut.
std::string Bound(const std::string& name, float x, float y, float size, const std::string& handler,
                  bool interactable = true) {
    return Control(name, x, y, size, size,
                   R"(, {"type": "Image", "sprite": "UI/Buttons/ButtonRound"},
        {"type": "Button", "interactable": )" +
                       std::string(interactable ? "true" : "false") +
                       R"(, "onClick": [{"target": "Canvas", "method": ")" + handler + R"("}]})");
}
// A text on a plaque: the plaque's picture with the text a child of it, both centred at x, y.
std::string OnPlaque(float plaqueWidth, float textX, const std::string& text) {
    return R"({"name": "Plaque", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
        "sizeDelta": [)" +
           std::to_string(plaqueWidth) + R"(, 120]}, {"type": "Image", "sprite": "UI/HUD/TaskCounter"}],
        "children": [)" +
           Control("Count", textX, 0, 110, 90, R"(, {"type": "Text", "text": ")" + text + R"(",
        "font": "Game-Bold", "fontSize": 64, "alignment": "middleLeft"})") +
           "]}";
}
// A popup in the shape every popup has: Canvas/PopUps/PopUpTest/AnimationHolder/Body holding parts.
std::string PopUp(const std::vector<std::string>& parts) {
    std::string children;
    for (const std::string& c : parts) children += (children.empty() ? "" : ", ") + c;
    return R"({"name": "PopUps", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
        "children": [{"name": "PopUpTest", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
        "children": [{"name": "AnimationHolder", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5],
        "anchorMax": [0.5, 0.5], "sizeDelta": [1000, 860]}], "children": [{"name": "Body", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Image", "sprite": "UI/Popups/PanelMessage"}], "children": [)" +
           children + "]}]}]}]}";
}

std::vector<std::string> JudgeFixture(const std::vector<std::string>& controls, const std::string& popup = "",
                                      const std::string& language = "en") {
    BorrowedAssets assets("layout-check");
    assets.LinkAllBut("");
    assets.Write("scenes/Fixture.json", Screen(controls));
    HeadlessGame game(assets.Root());
    Language::Show(language);
    EXPECT_TRUE(game.Start("Fixture"));
    game.Frames(2);
    return LayoutCheck::Judge(game.World(), "Fixture", popup);
}

bool Says(const std::vector<std::string>& findings, const std::string& fragment) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
}

struct Fault {
    const char* what;
    std::vector<std::string> controls;
    const char* says;
};

class LayoutCheckFinds : public ::testing::TestWithParam<Fault> {};

// Each fault of a screen is one finding naming the object; the same screen without it is clean.
TEST_P(LayoutCheckFinds, TheFaultAndNothingElse) {
    const std::vector<std::string> findings = JudgeFixture(GetParam().controls);
    ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
    EXPECT_TRUE(Says(findings, GetParam().says)) << findings.front();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutCheckFinds,
    ::testing::Values(
        Fault{"TooLongText", {Text("Title", 0, 0, 300, 80, "Far too long a title for its box")}, "overflows its box"},
        // Wrapping cannot mend it: the line before holds one word too.
        Fault{"OneWordAlone", {Text("Ask", 0, 0, 400, 320, "Sparkling everywhere!")}, "leaves \"everywhere!\" alone"},
        Fault{"WordWiderThanItsBox", {Text("Word", 0, 0, 120, 200, "Unbreakable")}, "overflows its box"},
        Fault{"ButtonsOnTopOfEachOther", {Button("btnA", 0, 0, 150), Button("btnB", 100, 0, 150)}, "overlap"},
        Fault{"ButtonOffTheScreen", {Button("btnEdge", 940, 0, 150)}, "is off the screen"},
        // A card the player cannot open yet is still a card: an arrow over it covers it all the same.
        Fault{"ArrowOverALockedCard",
              {Button("btnForward", 0, 0, 150), Bound("ButtonPlayRoom2", 120, 0, 300, "btnPlayClick", false)},
              "overlap"},
        Fault{"DigitsOnAPlaquesRim", {OnPlaque(360, 158, "99")}, "onto its rim"},
        // 130 design px is 46.9 dp on the 5-inch phone, the stricter of the two; 133 would pass.
        Fault{"ButtonTooSmallForAFinger",
              {Button("btnTiny", 0, 0, 130), Button("btnFits", 300, 0, 133)},
              "btnTiny takes touches on 130x130 design px, under the 132.2 a finger needs (48 dp)"},
        Fault{"ButtonTooFlatForAFinger",
              {Control("btnFlat", 0, 0, 400, 100,
                       R"(, {"type": "Image", "sprite": "UI/Buttons/ButtonRoundCoral"}, {"type": "Button"})")},
              "btnFlat takes touches on 400x100"}),
    [](const auto& fault) { return std::string(fault.param.what); });

// A text is judged as the language shown writes it: a box that holds the English may not hold another.
TEST(LayoutCheck, JudgesTheTextsInTheLanguageShown) {
    const std::string title = KeyedText("Title", 340, 90, "settings.title");
    EXPECT_EQ(JudgeFixture({title}), std::vector<std::string>{});
    const std::vector<std::string> german = JudgeFixture({title}, "", "de");
    ASSERT_EQ(german.size(), 1u) << ::testing::PrintToString(german);
    EXPECT_TRUE(Says(german, "Einstellungen")) << german.front();
    EXPECT_TRUE(Says(german, "overflows its box")) << german.front();
}

// Every popup's leaving button is the leftmost of its row, and its close button stands where the
// popup template puts it.
TEST(LayoutCheck, FindsAPopUpOutOfTheTemplatesOrder) {
    const std::string popup = "Canvas/PopUps/PopUpTest";
    const auto judge = [&](const std::vector<std::string>& parts) { return JudgeFixture({PopUp(parts)}, popup); };
    EXPECT_TRUE(
        judge({Bound("btnHome", -170, -300, 150, "btnHomeClick"), Bound("btnReplay", 150, -300, 200, "btnReplayClick"),
               Bound("btnClose", 445, 295, 150, "btnCloseHelpClick")})
            .empty());
    const std::vector<std::string> swapped = judge(
        {Bound("btnReplay", -170, -300, 150, "btnReplayClick"), Bound("btnHome", 150, -300, 200, "btnHomeClick")});
    ASSERT_EQ(swapped.size(), 1u) << ::testing::PrintToString(swapped);
    EXPECT_TRUE(Says(swapped, "btnHome stands right of btnReplay")) << swapped.front();
    // A button of another row (a star above a declining button) is not in its row.
    EXPECT_TRUE(
        judge({Bound("StarBG1", -300, 0, 148, "RateClicked"), Bound("btnNoThanks", 0, -300, 140, "NoThanks")}).empty());
    const std::vector<std::string> moved = judge({Bound("btnClose", 430, 300, 150, "btnCloseHelpClick")});
    ASSERT_EQ(moved.size(), 1u) << ::testing::PrintToString(moved);
    EXPECT_TRUE(Says(moved, "btnClose is not on the panel's corner")) << moved.front();
}

TEST(LayoutCheck, PassesAScreenThatFits) {
    const std::vector<std::string> findings =
        JudgeFixture({Text("Title", 0, 300, 900, 120, "Choose a room"), Button("btnA", -200, 0, 150),
                      Button("btnB", 200, 0, 150), OnPlaque(360, 60, "99")});
    EXPECT_TRUE(findings.empty()) << ::testing::PrintToString(findings);
}

}  // namespace
