#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "tests/engine/anim/AnimAssets.h"

namespace engine {
namespace {

std::shared_ptr<const AnimationClip> ParseText(const std::string& text, std::string& error) {
    return AnimationClip::Parse(nlohmann::json::parse(text), "Test.clip.json", error);
}

TEST(AnimationClipTest, ReadsCurvesEventsAndDerivedLength) {
    std::string error;
    auto clip =
        ParseText(R"({"curves": [{"path": "Body", "property": "color.a", "type": "Image", "keys": [[0, 0], [0.4, 1]]},
                                         {"property": "active", "keys": [[0, 1]]}],
                              "events": [{"time": 0.6, "method": "B", "argument": [1, 2]},
                                         {"time": 0.1, "method": "A", "argument": 3}]})",
                  error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->Length(), 0.6f);  // the last event, beyond the last key
    EXPECT_FALSE(clip->Loop());
    ASSERT_EQ(clip->Curves().size(), 2u);
    EXPECT_EQ(clip->Curves()[0].kind, AnimationClip::Property::Other);
    EXPECT_EQ(clip->Curves()[0].type, "Image");
    EXPECT_EQ(clip->Curves()[1].kind, AnimationClip::Property::Active);
    EXPECT_EQ(clip->Curves()[1].path, "");
    ASSERT_EQ(clip->Events().size(), 2u);
    EXPECT_EQ(clip->Events()[0].method, "A");  // sorted by time
    EXPECT_EQ(std::get<int>(clip->Events()[0].argument), 3);
    EXPECT_EQ(std::get<Vec2>(clip->Events()[1].argument), Vec2(1, 2));
}

struct BrokenClip {
    const char* text;
    const char* field;
};

void PrintTo(const BrokenClip& c, std::ostream* os) { *os << c.field; }

class AnimationClipBrokenTest : public ::testing::TestWithParam<BrokenClip> {};

TEST_P(AnimationClipBrokenTest, NamesTheFileAndTheField) {
    std::string error;
    EXPECT_FALSE(ParseText(GetParam().text, error));
    EXPECT_NE(error.find("Test.clip.json"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("'") + GetParam().field + "'"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnimationClipBrokenTest,
    ::testing::Values(
        BrokenClip{R"([1, 2])", "(file)"}, BrokenClip{R"({"length": "long"})", "length"},
        BrokenClip{R"({"length": -1})", "length"}, BrokenClip{R"({"loop": true})", "length"},
        BrokenClip{R"({"curves": {}})", "curves"},
        BrokenClip{R"({"curves": [{"keys": [[0, 1]]}]})", "curves[0].property"},
        BrokenClip{R"({"curves": [{"property": "rotation"}]})", "curves[0].keys"},
        BrokenClip{R"({"curves": [{"property": "rotation", "keys": []}]})", "curves[0].keys"},
        BrokenClip{R"({"curves": [{"property": "rotation", "keys": [[0, 1], [1]]}]})", "curves[0].keys[1]"},
        BrokenClip{R"({"curves": [{"property": "rotation", "keys": [[1, 1], [0, 2]]}]})", "curves[0].keys[1]"},
        BrokenClip{R"({"events": [{"time": 0.1}]})", "events[0].method"},
        BrokenClip{R"({"events": [{"time": 0.1, "method": "A", "argument": {"x": 1}}]})", "events[0].argument"},
        BrokenClip{R"({"length": 0.5, "events": [{"time": 0.7, "method": "A"}]})", "events"},
        // Past float range: each would become infinity and every animator would read past its keys.
        BrokenClip{R"({"length": 1e39})", "length"},
        BrokenClip{R"({"curves": [{"property": "rotation", "keys": [[1e39, 1]]}]})", "curves[0].keys[0]"},
        BrokenClip{R"({"curves": [{"property": "rotation", "keys": [[0, -1e39]]}]})", "curves[0].keys[0]"},
        BrokenClip{R"({"events": [{"time": 1e300, "method": "A"}]})", "events[0].time"}));

TEST(AnimationClipLoadTest, MissingAndBrokenFilesSayWhichFile) {
    AnimAssets assets;
    std::string error;
    EXPECT_FALSE(AnimationClip::Load("UI/None", error));
    EXPECT_NE(error.find(assets.FileOf("anim/UI/None.clip.json")), std::string::npos) << error;
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;

    assets.Clip("UI/Cut", R"({"length": 0.5, )");
    EXPECT_FALSE(AnimationClip::Load("UI/Cut", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;

    EXPECT_FALSE(AnimationClip::Load("../Outside", error));
    EXPECT_EQ(error, "clip '../Outside' refused: not a resource path inside the assets");
}

TEST(AnimationClipLoadTest, SharesOneClipPerFile) {
    AnimAssets assets;
    assets.Clip("UI/Open", R"({"length": 0.5})");
    std::string error;
    auto first = AnimationClip::Load("UI/Open", error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(AnimationClip::Load("UI/Open", error), first);
}

}  // namespace
}  // namespace engine
