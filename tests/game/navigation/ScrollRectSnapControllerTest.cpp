#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/navigation/ScrollRectSnapController.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// A horizontal carousel of n elements, cell 300 wide and spacing 20, with its two arrows.
struct Carousel {
    GameFixture game;
    ScrollRectSnapController* snap = nullptr;

    explicit Carousel(int n) {
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "Canvas", "components": [{"type": "Canvas", "sortingLayerName": "UI"}], "children": [
                {"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [150, 150]}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "Forward", "components": [{"type": "RectTransform", "sizeDelta": [150, 150]}, {"type": "Image"}, {"type": "Button"}]},
                {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"},
                                                    {"type": "ScrollView", "content": "Canvas/Viewport/Content"}],
                 "children": [
                    {"name": "Content", "components": [
                        {"type": "RectTransform", "sizeDelta": [300, 300]},
                        {"type": "GridLayout", "cellSize": [0, 0], "spacing": [0, 0]},
                        {"type": "ScrollRectSnapController", "cellSizeX": 300, "cellSizeY": 300, "spacing": 20,
                         "focusedElementScale": 1.0, "unfocusedElementsScale": 0.5, "lerpingSpeed": 0.3,
                         "backwardButton": "Canvas/Back", "forwardButton": "Canvas/Forward"}],
                     "children": []}]}]}]})");
        nlohmann::json& elements = scene["objects"][1]["children"][2]["children"][0]["children"];
        for (int i = 0; i < n; ++i)
            elements.push_back({{"name", "E" + std::to_string(i)},
                                {"components", nlohmann::json::array({{{"type", "RectTransform"}}})}});
        for (auto& root : SceneLoader::BuildScene(scene, "carousel")) game.World().AddRoot(std::move(root));
        snap = World::Current().Find("Content")->Get<ScrollRectSnapController>();
    }
    static RectTransform& Content() { return *World::Current().Find("Content")->Get<RectTransform>(); }
    static ScrollView& View() { return *World::Current().Find("Viewport")->Get<ScrollView>(); }
    static float At() { return Content().AnchoredPosition().x; }
    static void MoveTo(float a) { Content().SetAnchoredPosition({a, 0}); }
    static float ScaleOf(int k) { return World::Current().Find("E" + std::to_string(k))->LocalScale().x; }
    static const Object& Arrow(const char* name) { return *World::Current().Find(name); }
    static float Alpha(const char* name) { return Arrow(name).Get<Image>()->GetColor().a; }
    static bool Usable(const char* name) { return Arrow(name).Get<Button>()->Interactable(); }
    // Glides until the content rests.
    void Settle() {
        for (int i = 0; i < 600 && (snap->lerping || At() > snap->snapPositions.front() + 1); ++i) game.Frames(1);
        game.Frames(2);
    }
};

TEST(Carousel, LaysOutEightCellsWithTheirSnapPositions) {
    Carousel c(8);
    ScrollRectSnapController& s = *c.snap;
    EXPECT_FLOAT_EQ(s.currentCharCheckTemp, 160);  // half of the step 320
    EXPECT_FLOAT_EQ(Carousel::Content().Size().x, 2540);
    EXPECT_FLOAT_EQ(Carousel::At(), 2540 - 40);  // starts past the first element and comes back to it
    ASSERT_EQ(s.snapPositions.size(), 8u);
    const float expected[] = {1120, 800, 480, 160, -160, -480, -800, -1120};
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(s.snapPositions[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(Carousel::ScaleOf(0), 1.0f);
    EXPECT_FLOAT_EQ(Carousel::ScaleOf(1), 0.5f);
    EXPECT_FLOAT_EQ(Carousel::View().Viewport()->Get<RectTransform>()->Size().x, 300);
    c.Settle();
    EXPECT_FLOAT_EQ(Carousel::At(), 1120);
    EXPECT_EQ(s.currentCharacter, 0);
}

struct Window {
    float a;
    std::optional<int> index;
};

TEST(Carousel, SnapWindowsOverlapByOneUnitAndTheLowerIndexWins) {
    const std::vector<float> p{1120, 800, 480, 160, -160, -480, -800, -1120};
    // p(1) + t is also p(0) - t: inside both windows, where element 0 wins; p(1) - t stays element 1.
    for (const Window& w : {Window{800 + 160, 0}, Window{800 + 159, 1}, Window{800 - 160, 1}, Window{800 - 160.5f, 1},
                            Window{800 - 161, 2}, Window{1120 + 160, 0}, Window{1120 + 161, std::nullopt},
                            Window{-1120 - 160.5f, 7}, Window{-1120 - 161, std::nullopt}})
        EXPECT_EQ(ScrollRectSnapController::SnapIndexAt(p, 160, w.a), w.index) << w.a;
}

TEST(Carousel, ScalesFallFromFocusedToUnfocusedOverOneStep) {
    EXPECT_FLOAT_EQ(ScrollRectSnapController::ElementScale(0, 320, 1.0f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(ScrollRectSnapController::ElementScale(160, 320, 1.0f, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ScrollRectSnapController::ElementScale(320, 320, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ScrollRectSnapController::ElementScale(900, 320, 1.0f, 0.5f), 0.5f);
}

TEST(Carousel, AThrowSnapsOnlyOnceItHasSlowedBelowTheThreshold) {
    Carousel c(8);
    c.Settle();
    Carousel::MoveTo(500);
    Carousel::View().SetVelocity({150, 0});
    c.game.Frames(1);
    EXPECT_FALSE(c.snap->lerping);  // still too fast
    Carousel::View().SetVelocity({-50, 0});
    c.game.Frames(1);
    EXPECT_TRUE(c.snap->lerping);
    c.Settle();
    EXPECT_NEAR(Carousel::At(), 480, 1e-3);
    EXPECT_EQ(c.snap->currentCharacter, 2);
    EXPECT_FLOAT_EQ(Carousel::ScaleOf(2), 1.0f);
    EXPECT_FLOAT_EQ(Carousel::ScaleOf(1), 0.5f);
    EXPECT_FLOAT_EQ(Carousel::ScaleOf(3), 0.5f);
}

TEST(Carousel, ArrowsShowWhereTheListCanGoAndIgnoreASecondPressForPointFourSeconds) {
    Carousel c(8);
    c.Settle();
    EXPECT_FLOAT_EQ(Carousel::Alpha("Back"), 0.3f);  // on the first element
    EXPECT_FALSE(Carousel::Usable("Back"));
    EXPECT_FLOAT_EQ(Carousel::Alpha("Forward"), 1.0f);
    EXPECT_TRUE(Carousel::Usable("Forward"));
    c.snap->ForwardButtonPressed();
    c.snap->ForwardButtonPressed();  // within 0.4 s: ignored
    EXPECT_EQ(c.snap->currentCharacter, 1);
    c.game.Seconds(0.45f);
    c.snap->ForwardButtonPressed();
    EXPECT_EQ(c.snap->currentCharacter, 2);
    for (int i = 0; i < 6; ++i) {
        c.game.Seconds(0.45f);
        c.snap->ForwardButtonPressed();
    }
    c.Settle();
    EXPECT_EQ(c.snap->currentCharacter, 7);
    EXPECT_FLOAT_EQ(Carousel::At(), -1120);
    EXPECT_FLOAT_EQ(Carousel::Alpha("Forward"), 0.3f);  // on the last element
    EXPECT_FLOAT_EQ(Carousel::Alpha("Back"), 1.0f);
    c.snap->ForwardButtonPressed();
    EXPECT_EQ(c.snap->currentCharacter, 7);
}

TEST(Carousel, ASingleElementHasNoNeighbourToRescale) {
    Carousel c(1);
    ASSERT_EQ(c.snap->snapPositions.size(), 1u);
    EXPECT_FLOAT_EQ(c.snap->snapPositions[0], 0);
    c.Settle();
    EXPECT_FLOAT_EQ(Carousel::At(), 0);
    EXPECT_FLOAT_EQ(Carousel::ScaleOf(0), 1.0f);
    EXPECT_FALSE(Carousel::Usable("Back"));
    EXPECT_FALSE(Carousel::Usable("Forward"));
    c.snap->ForwardButtonPressed();
    c.snap->BackwardButtonPressed();
    EXPECT_EQ(c.snap->currentCharacter, 0);
}

}  // namespace
