#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/LayoutCheck.h"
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

std::string Screen(const std::vector<std::string>& controls) {
    std::string children;
    for (const std::string& c : controls) children += (children.empty() ? "" : ", ") + c;
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "sortingLayerName": "UI"}], "children": [)" +
           children + "]}]}";
}

std::vector<std::string> JudgeFixture(const std::vector<std::string>& controls) {
    BorrowedAssets assets("layout-check");
    assets.LinkAllBut("");
    assets.Write("scenes/Fixture.json", Screen(controls));
    HeadlessGame game(assets.Root());
    EXPECT_TRUE(game.Start("Fixture"));
    game.Frames(2);
    return LayoutCheck::Judge(game.World(), "Fixture");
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
        Fault{"ButtonOffTheScreen", {Button("btnEdge", 940, 0, 150)}, "is off the screen"}),
    [](const auto& fault) { return std::string(fault.param.what); });

TEST(LayoutCheck, PassesAScreenThatFits) {
    const std::vector<std::string> findings = JudgeFixture(
        {Text("Title", 0, 300, 900, 120, "Choose a room"), Button("btnA", -200, 0, 150), Button("btnB", 200, 0, 150)});
    EXPECT_TRUE(findings.empty()) << ::testing::PrintToString(findings);
}

}  // namespace
