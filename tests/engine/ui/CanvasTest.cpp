/*
 * A canvas is checked for how it fits a 1920 x 1080 design to screens of other shapes, follows the
 * camera, and decides the sorting of the images under it. The geometry tests convert design points
 * to screen points and compare them with numbers worked out by hand. The sorting tests collect the
 * draw commands of the world and read the layer and order stamped on each. Every test calls Start
 * first, which sets the screen size and builds a new world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

class CanvasTest : public UiTest {
protected:
    void Start(int width, int height) {
        Screen::SetSize(width, height);
        StartWorld(0, 0);
    }
};

struct FitCase {
    const char* name;
    int width, height;
    float scale;                  // screen pixels per design pixel
    float rectWidth, rectHeight;  // the canvas rectangle in design pixels
};

// The scale is the smaller of width / 1920 and height / 1080, and the canvas is the screen divided
// by it. For 1024 x 768 the ratios are 0.533 and 0.711, so 0.533 wins and the height becomes 768 /
// 0.533 = 1440. For 2376 x 1080 they are 1.2375 and 1, so the canvas is 2376 wide.
const FitCase kFitCases[] = {
    {"4:3", 1024, 768, 1024.0f / 1920.0f, 1920, 1440},
    {"16:9", 1280, 720, 720.0f / 1080.0f, 1920, 1080},
    {"2.2:1", 2376, 1080, 1.0f, 2376, 1080},
    {"portrait-ish 1:1", 1000, 1000, 1000.0f / 1920.0f, 1920, 1920},
};

TEST_F(CanvasTest, DesignRectangleStaysWhollyVisibleAtEveryShape) {
    for (const FitCase& c : kFitCases) {
        Start(c.width, c.height);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        const UiRect rect = canvas->Rect();
        EXPECT_NEAR(rect.width, c.rectWidth, 0.01f);
        EXPECT_NEAR(rect.height, c.rectHeight, 0.01f);
        // The canvas has its origin in the middle, so its left edge lies at minus half its width.
        EXPECT_NEAR(rect.x, -c.rectWidth / 2, 0.01f);
        // The design rectangle's corners land on the screen, touching its edges on the tight side.
        const Vec2 topLeft = ScreenOfDesign({-960, 540});
        const Vec2 bottomRight = ScreenOfDesign({960, -540});
        EXPECT_GE(topLeft.x, -0.01f);
        EXPECT_GE(topLeft.y, -0.01f);
        EXPECT_LE(bottomRight.x, c.width + 0.01f);
        EXPECT_LE(bottomRight.y, c.height + 0.01f);
        // The spare room lies on one axis only. At 1024 x 768 the design is 1080 * 0.533 = 576
        // pixels high, which leaves 96 above and 96 below, and slackX is 0.
        const float slackX = topLeft.x, slackY = topLeft.y;
        EXPECT_NEAR(std::min(slackX, slackY), 0.0f, 0.01f);
        // One design pixel is scale screen pixels.
        EXPECT_NEAR(ScreenOfDesign({1, 0}).x - ScreenOfDesign({0, 0}).x, c.scale, 1e-3f);
        // The canvas rectangle is the whole screen.
        const Vec2 cornerTopLeft = ScreenOfDesign({rect.x, rect.y + rect.height});
        EXPECT_NEAR(cornerTopLeft.x, 0, 0.05f);
        EXPECT_NEAR(cornerTopLeft.y, 0, 0.05f);
        // The old world is destroyed before the next case changes the screen size and starts
        // another.
        world.reset();
    }
}

TEST_F(CanvasTest, FollowsScreenChangesAndTheCamera) {
    Start(1920, 1080);
    RectTransform* full = AddRect("Full", {0, 0});
    // With anchors at opposite corners and a size of zero, the rectangle stretches over its whole
    // parent and so must track the canvas size.
    full->SetAnchors({0, 0}, {1, 1});
    RectTransform* corner = AddRect("Corner", {100, 100}, {50, -50});
    // Y points up, so {0, 1} is the upper-left corner and the offset {50, -50} leads right and
    // down from it.
    corner->SetAnchors({0, 1}, {0, 1});
    Screen::SetSize(1024, 768);
    camera->object().SetPosition({3, -2, -10});
    // The new screen size and camera position are both picked up within one step.
    world->Step(1.0f / 60);
    EXPECT_NEAR(full->Size().x, 1920, 0.01f);
    EXPECT_NEAR(full->Size().y, 1440, 0.01f);
    const WorldRect box = full->WorldBounds();
    const WorldRect visible = camera->VisibleRect();
    EXPECT_NEAR(box.x, visible.x, 1e-4f);
    EXPECT_NEAR(box.y, visible.y, 1e-4f);
    EXPECT_NEAR(box.width, visible.width, 1e-4f);
    EXPECT_NEAR(box.height, visible.height, 1e-4f);
    // Still 50 design pixels in from the screen's upper-left corner.
    const Vec2 screen = camera->WorldToScreen(corner->object().Position());
    // The scale is now 1024 / 1920, so 50 design pixels are about 26.7 screen pixels.
    EXPECT_NEAR(screen.x, 50 * canvas->ScaleFactor(), 0.01f);
    EXPECT_NEAR(screen.y, 50 * canvas->ScaleFactor(), 0.01f);
    // In front of the camera by the depth screen points convert at.
    EXPECT_FLOAT_EQ(canvasObject->Position().z, camera->ScreenToWorld({0, 0}, 100).z);
}

TEST_F(CanvasTest, PutsItsSubtreeOnItsSortingLayerAndNestedOnesMayOverride) {
    Start(1920, 1080);
    canvas->SetSortingOrder(3);
    RectTransform* plain = AddRect("Plain", {10, 10});
    plain->object().AddBehaviour<Image>();
    RectTransform* inner = AddRect("Inner", {100, 100});
    Canvas* nested = inner->object().AddBehaviour<Canvas>();
    AddRect("InnerImage", {10, 10}, {}, &inner->object())->object().AddBehaviour<Image>();
    RectTransform* keeps = AddRect("Keeps", {100, 100});
    // This nested canvas names a layer but never turns the override on, so its image must still be
    // drawn with the root's layer and order.
    keeps->object().AddBehaviour<Canvas>()->SetSortingLayerName("Default");
    AddRect("KeepsImage", {10, 10}, {}, &keeps->object())->object().AddBehaviour<Image>();

    const auto collect = [this] {
        std::vector<DrawCommand> commands;
        RenderSystem::CollectDrawCommands(*world, commands);
        return commands;
    };
    nested->SetOverrideSorting(true);
    nested->SetSortingLayerName("HINT");
    nested->SetSortingOrder(7);
    std::vector<DrawCommand> commands = collect();
    // One command for each of the three images; the canvases themselves add none.
    ASSERT_EQ(commands.size(), 3u);
    // Sorted: the HINT layer comes first, then the two on UI in walk order.
    EXPECT_EQ(commands[0].drawOrder.sortingLayer, ProjectSettings::SortingLayerIndex("HINT"));
    EXPECT_EQ(commands[0].drawOrder.order, 7);
    for (int i : {1, 2}) {
        EXPECT_EQ(commands[static_cast<size_t>(i)].drawOrder.sortingLayer, ProjectSettings::SortingLayerIndex("UI"));
        EXPECT_EQ(commands[static_cast<size_t>(i)].drawOrder.order, 3);
    }
    EXPECT_FALSE(nested->IsRootCanvas());
    // A nested canvas that overrides its sorting still belongs to the outer root.
    EXPECT_EQ(Canvas::RootCanvasOf(inner->object()), canvas);
}

TEST_F(CanvasTest, UnknownSortingLayerLogsOnceAndDrawsOnDefault) {
    Start(1920, 1080);
    canvas->SetSortingLayerName("Nope");
    AddRect("Plain", {10, 10})->object().AddBehaviour<Image>();
    Log::StartCapture();
    std::vector<DrawCommand> commands;
    RenderSystem::CollectDrawCommands(*world, commands);
    // The second pass appends to the same vector, so one image gives two commands, while the
    // warning must not be repeated.
    RenderSystem::CollectDrawCommands(*world, commands);
    const std::vector<std::string> lines = Log::StopCapture();
    // Only lines that name the layer are counted, so an unrelated log line does not break the
    // test.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Nope") != std::string::npos; }),
              1);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].drawOrder.sortingLayer, 0);
}

}  // namespace
}  // namespace engine::uitest
