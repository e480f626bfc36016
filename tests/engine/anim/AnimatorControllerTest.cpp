#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "tests/engine/anim/AnimAssets.h"

namespace engine {
namespace {

using Controller = AnimatorController;

class AnimatorControllerTest : public ::testing::Test {
protected:
    AnimatorControllerTest() { assets.Clip("C", R"({"length": 0.5, "loop": true})"); }

    std::shared_ptr<const Controller> ParseText(const std::string& text) {
        return Controller::Parse(nlohmann::json::parse(text), "Test.controller.json", error);
    }

    AnimAssets assets;
    std::string error;
};

TEST_F(AnimatorControllerTest, ReadsOneLayerWrittenAtTheTop) {
    auto c = ParseText(R"({
        "parameters": [{"name": "t", "type": "trigger"}, {"name": "b", "type": "bool", "default": true},
                       {"name": "n", "type": "int", "default": 3}],
        "defaultState": "B",
        "states": [{"name": "A", "clip": "C", "loop": false}, {"name": "B", "clip": "C", "speed": 2}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t"}]},
                        {"from": "any", "to": "A",
                         "conditions": [{"parameter": "b", "value": false}, {"parameter": "n", "greater": 2}]}]})");
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->Layers().size(), 1u);
    const Controller::Layer& layer = c->Layers()[0];
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_FALSE(layer.states[0].loop);  // the state overrides its clip
    EXPECT_TRUE(layer.states[1].loop);
    EXPECT_FLOAT_EQ(layer.states[1].speed, 2);
    EXPECT_FLOAT_EQ(c->Parameters()[1].defaultValue, 1);
    EXPECT_FLOAT_EQ(c->Parameters()[2].defaultValue, 3);
    ASSERT_EQ(layer.transitions.size(), 2u);
    // "any" transitions are tested first, whatever their place in the file.
    EXPECT_EQ(layer.transitions[0].from, Controller::Transition::kAnyState);
    EXPECT_EQ(layer.transitions[0].conditions[0].test, Controller::Test::IsClear);
    EXPECT_EQ(layer.transitions[0].conditions[1].test, Controller::Test::Greater);
    EXPECT_EQ(layer.transitions[1].from, 0);
}

TEST_F(AnimatorControllerTest, ReadsSeveralLayers) {
    auto c = ParseText(R"({"layers": [{"name": "Base", "states": [{"name": "A"}]},
                                      {"name": "Blink", "states": [{"name": "Off"}, {"name": "On", "clip": "C"}],
                                       "defaultState": "On"}]})");
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->Layers().size(), 2u);
    EXPECT_EQ(c->Layers()[1].name, "Blink");
    EXPECT_EQ(c->Layers()[1].defaultState, 1);
    EXPECT_FALSE(c->Layers()[0].states[0].clip);  // an empty state
}

struct BrokenController {
    const char* text;
    const char* field;
};

void PrintTo(const BrokenController& c, std::ostream* os) { *os << c.field; }

class AnimatorControllerBrokenTest : public AnimatorControllerTest,
                                     public ::testing::WithParamInterface<BrokenController> {};

TEST_P(AnimatorControllerBrokenTest, NamesTheFileAndTheField) {
    EXPECT_FALSE(ParseText(GetParam().text));
    EXPECT_NE(error.find("Test.controller.json"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("'") + GetParam().field + "'"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnimatorControllerBrokenTest,
    ::testing::Values(
        BrokenController{R"({})", "states"}, BrokenController{R"({"states": []})", "states"},
        BrokenController{R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name"},
        BrokenController{R"({"states": [{"name": "A", "clip": "Missing"}]})", "states[0].clip"},
        BrokenController{R"({"states": [{"name": "A", "speed": -1}]})", "states[0].speed"},
        BrokenController{R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        BrokenController{R"({"parameters": [{"name": "x", "type": "vector"}], "states": [{"name": "A"}]})",
                         "parameters[0].type"},
        BrokenController{R"({"parameters": [{"name": "x", "type": "bool", "default": 2}], "states": [{"name": "A"}]})",
                         "parameters[0].default"},
        BrokenController{
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "hasExitTime": true}]})",
            "transitions[0].to"},
        BrokenController{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "transitions[0]"},
        BrokenController{R"({"states": [{"name": "A"}],
                             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "nope"}]}]})",
                         "transitions[0].conditions[0].parameter"},
        BrokenController{R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
                             "transitions": [{"from": "A", "to": "A",
                                              "conditions": [{"parameter": "f", "equals": 1}]}]})",
                         "transitions[0].conditions[0].equals"},
        BrokenController{R"({"layers": [{"states": [{"name": "A"}]}, {"states": "A"}]})", "layers[1].states"}));

TEST_F(AnimatorControllerTest, BrokenClipMakesTheControllerUnusableAndNamesBothFiles) {
    assets.Clip("Bad", R"({"curves": [{"property": "scale.x", "keys": [[0, "big"]]}]})");
    assets.Controller("Popup", R"({"states": [{"name": "Open", "clip": "Bad"}]})");
    EXPECT_FALSE(Controller::Load("Popup", error));
    EXPECT_NE(error.find(assets.FileOf("anim/Popup.controller.json")), std::string::npos) << error;
    EXPECT_NE(error.find("'states[0].clip'"), std::string::npos) << error;
    EXPECT_NE(error.find(assets.FileOf("anim/Bad.clip.json")), std::string::npos) << error;
    EXPECT_NE(error.find("'curves[0].keys[0]'"), std::string::npos) << error;
}

// The game's assets are built before it runs: a file rewritten meanwhile is read again only once
// the caches empty, and then its clips are too.
TEST_F(AnimatorControllerTest, RewrittenFilesAreReadAgainOnceTheCachesEmpty) {
    assets.Controller("Popup", R"({"states": [{"name": "A", "clip": "C"}]})");
    auto first = Controller::Load("Popup", error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(Controller::Load("Popup", error), first);
    assets.Controller("Popup", R"({"states": [{"name": "A", "clip": "C"}, {"name": "Longer name"}]})");
    assets.Clip("C", R"({"length": 2, "loop": true})");
    EXPECT_EQ(Controller::Load("Popup", error), first);

    Resources::ClearCache();
    auto second = Controller::Load("Popup", error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->Layers()[0].states.size(), 2u);
    EXPECT_FLOAT_EQ(second->Layers()[0].states[0].Length(), 2.0f);
}

}  // namespace
}  // namespace engine
