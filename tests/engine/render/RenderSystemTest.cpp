#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// What a mask, group or canvas does to its subtree, as plain settings.
class TestScope : public Behaviour, public DrawScope {
public:
    std::optional<WorldRect> clip;
    float opacity = 1;
    bool blocks = false;
    std::optional<int> layer;
    void EnterScope(DrawContext& context) override {
        if (clip) context.clip = context.clip ? context.clip->Intersect(*clip) : *clip;
        context.opacity *= opacity;
        context.inputBlocked = context.inputBlocked || blocks;
        if (layer) context.sortingLayerOverride = layer;
    }
};

// Records what the walk hands it.
class Probe : public Behaviour, public Drawable, public Pickable {
public:
    int sortingLayer = 0;
    int order = 0;
    float seenOpacity = -1;
    int draws = 0;
    // Untextured unless given one: a plain quad in its vertex colour.
    Color fill{0, 1, 0, 1};
    const Texture* texture = nullptr;
    void Draw(DrawContext& context) override {
        ++draws;
        seenOpacity = context.opacity;
        DrawCommand c;
        c.texture = texture;
        c.drawOrder = context.NextCanvasOrder(sortingLayer, order);
        c.clip = context.clip;
        AppendQuad(c.vertices, object().WorldMatrix(), {-0.5f, -0.5f, 1, 1}, {}, fill);
        context.commands->push_back(std::move(c));
    }
    void CollectPick(DrawContext& context) override {
        const DrawOrder drawOrder = context.NextCanvasOrder(sortingLayer, order);
        context.candidates->push_back({this, drawOrder, context.clip, context.inputBlocked});
    }
    bool HitTest(Vec2) const override { return true; }
};

Probe* AddProbe(const std::string& name, Object* parent = nullptr, Vec3 position = {}) {
    Object* o = Object::Create(name, parent);
    o->SetLocalPosition(position);
    return o->AddBehaviour<Probe>();
}

using RenderSystemTest = RenderTest;

TEST_F(RenderSystemTest, WalkSkipsInactiveObjectsAndDisabledBehaviours) {
    Probe* shown = AddProbe("Shown");
    Probe* off = AddProbe("Off", &shown->object());
    Probe* underOff = AddProbe("UnderOff", &off->object());
    Probe* disabled = AddProbe("Disabled");
    off->object().SetActive(false);
    disabled->SetEnabled(false);
    std::vector<DrawCommand> commands;
    RenderSystem::CollectDrawCommands(*world, commands);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(shown->draws, 1);
    EXPECT_EQ(off->draws + underOff->draws + disabled->draws, 0);
}

TEST_F(RenderSystemTest, ScopeReachesItsSubtreeOnlyAndTheWalkOrderGoesOn) {
    Probe* group = AddProbe("Group");
    group->object().AddBehaviour<TestScope>()->opacity = 0.5f;
    Probe* inside = AddProbe("Inside", &group->object());
    Probe* after = AddProbe("After");
    std::vector<DrawCommand> commands;
    RenderSystem::CollectDrawCommands(*world, commands);
    EXPECT_FLOAT_EQ(group->seenOpacity, 0.5f);
    EXPECT_FLOAT_EQ(inside->seenOpacity, 0.5f);
    EXPECT_FLOAT_EQ(after->seenOpacity, 1.0f);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_LT(commands[1].drawOrder.sequence, commands[2].drawOrder.sequence);
}

TEST_F(RenderSystemTest, PersistentRootsComeAfterTheScene) {
    Probe* kept = AddProbe("Kept");
    kept->object().MarkPersistent();
    Probe* scene = AddProbe("Scene");
    std::vector<PointerCandidate> candidates;
    RenderSystem::CollectPointerCandidates(*world, candidates);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].target, scene);
    EXPECT_EQ(candidates[1].target, kept);
}

// The pick walk sees what the draw walk would, in the same order, with the inherited blocking and
// clip; sorting the candidates by draw order puts the top-most last.
TEST_F(RenderSystemTest, PickWalkFollowsHierarchyWithInheritedContext) {
    Probe* room = AddProbe("Room");
    Probe* item = AddProbe("Item", &room->object());
    item->order = 3;
    Object* canvas = Object::Create("Canvas");
    auto* canvasScope = canvas->AddBehaviour<TestScope>();
    canvasScope->layer = 4;
    canvasScope->blocks = true;
    canvasScope->clip = WorldRect{0, 0, 1, 1};
    Probe* button = AddProbe("Button", canvas);
    Probe* hidden = AddProbe("Hidden", canvas);
    hidden->object().SetActive(false);

    std::vector<PointerCandidate> candidates;
    RenderSystem::CollectPointerCandidates(*world, candidates);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].target, room);
    EXPECT_EQ(candidates[1].target, item);
    EXPECT_EQ(candidates[2].target, button);
    EXPECT_FALSE(candidates[1].blocked);
    EXPECT_TRUE(candidates[2].blocked);
    EXPECT_EQ(candidates[2].drawOrder.sortingLayer, 4);
    ASSERT_TRUE(candidates[2].clip.has_value());
    EXPECT_FLOAT_EQ(candidates[2].clip->width, 1);
    EXPECT_TRUE(candidates[1].drawOrder < candidates[2].drawOrder);
    EXPECT_TRUE(candidates[0].drawOrder < candidates[1].drawOrder);
    // Picking draws nothing.
    EXPECT_EQ(room->draws + item->draws + button->draws, 0);
}

TEST_F(RenderSystemTest, ClipRectCutsTheSubtreeOnly) {
    Object* mask = Object::Create("Mask");
    mask->AddBehaviour<TestScope>()->clip = WorldRect{-1, -1, 1.5f, 2};
    Probe* big = AddProbe("Big", mask);
    big->object().SetLocalScale({4, 4, 1});
    Probe* outside = AddProbe("Outside", nullptr, {3, 0, 0});
    outside->object().SetLocalScale({4, 4, 1});
    outside->fill = {1, 0, 0, 1};
    Draw();
    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(At(-0.9f, 0.9f), kGreen);
    EXPECT_EQ(At(0.6f, 0), kBackground);
    EXPECT_EQ(At(0, 1.1f), kBackground);
    EXPECT_EQ(At(-1.1f, 0), kBackground);
    EXPECT_EQ(At(3, 1.5f), kRed);
}

TEST_F(RenderSystemTest, EmptyClipDrawsNothing) {
    Object* mask = Object::Create("Mask");
    auto* scope = mask->AddBehaviour<TestScope>();
    scope->clip = WorldRect{-1, -1, 1, 1}.Intersect({2, 2, 1, 1});
    AddProbe("Big", mask)->object().SetLocalScale({8, 8, 1});
    EXPECT_EQ(DrawnAt(0, 0), kBackground);
}

TEST_F(RenderSystemTest, WhatChangesNoPixelIsNotDrawnNorItsTextureMade) {
    // The draw list names each call SDL receives, so each texture made for the renderer.
    const auto calls = [this] {
        const std::string list = (assets.root / "draws.txt").string();
        EXPECT_TRUE(render->SaveDrawList(list));
        std::ifstream in(list);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.starts_with("call ");
        return n;
    };
    // One texture each, so no two calls join into one.
    const auto texture = [] {
        return Texture::FromSurface(SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32)),
                                    "test");
    };
    const std::shared_ptr<Texture> shown = texture(), fadedOut = texture();
    AddProbe("Shown")->texture = shown.get();
    Probe* faded = AddProbe("Faded");
    faded->texture = fadedOut.get();
    faded->fill = {1, 0, 0, 0};
    EXPECT_EQ(calls(), 1);
    faded->fill = {1, 0, 0, 0.5f};
    EXPECT_EQ(calls(), 2);
}

TEST_F(RenderSystemTest, DrawsThroughTheMainCamera) {
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({5, 0, -10});
    cam->AddBehaviour<Camera>()->SetOrthographicSize(2.5f);
    // Now 40 pixels per unit around (5, 0): world (5.5, 0) is pixel (220, 100).
    AddProbe("Dot", nullptr, {5.5f, 0, 0})->object().SetLocalScale({0.5f, 0.5f, 1});
    Draw();
    EXPECT_EQ(PixelAt(frame.get(), 220, 100), kGreen);
    EXPECT_EQ(PixelAt(frame.get(), 200, 100), kBackground);
    EXPECT_EQ(PixelAt(frame.get(), 232, 100), kBackground);
}

TEST_F(RenderSystemTest, DrawPhaseDrawsOnlyWhenAskedEveryFrame) {
    world->Step(1 / 60.0f);
    EXPECT_EQ(render->FramesDrawn(), 0u);
    render->SetDrawEveryFrame(true);
    render->SetSkipUnchanged(false);
    world->Step(1 / 60.0f);
    world->Step(1 / 60.0f);
    EXPECT_EQ(render->FramesDrawn(), 2u);
    EXPECT_EQ(render->FramesSkipped(), 0u);
}

// Each change a player could see draws the next frame; a frame like the last one shown is not drawn.
TEST_F(RenderSystemTest, DrawsAFrameOnlyWhenWhatItShowsChanged) {
    Probe* probe = AddProbe("Dot");
    render->SetDrawEveryFrame(true);
    const auto drawnAfterStep = [&] {
        const std::uint64_t before = render->FramesDrawn();
        world->Step(1 / 60.0f);
        return render->FramesDrawn() != before;
    };
    EXPECT_TRUE(drawnAfterStep()) << "the first frame";
    EXPECT_FALSE(drawnAfterStep());
    EXPECT_EQ(render->FramesSkipped(), 1u);
    const struct {
        const char* change;
        std::function<void()> make;
    } kChanges[] = {
        {"a move",
         [&] {
             probe->object().SetLocalPosition({1, 0, 0});
         }},
        {"a colour",
         [&] {
             probe->fill = {1, 0, 0, 1};
         }},
        {"a clip",
         [&] {
             probe->object().AddBehaviour<TestScope>()->clip = WorldRect{-1, -1, 1.5f, 1.5f};
         }},
        {"a new object",
         [&] {
             AddProbe("Second", nullptr, {-3, 0, 0});
         }},
        {"the drawing order", [&] { probe->sortingLayer = 2; }},
        {"a hidden object", [&] { probe->object().SetActive(false); }},
        {"the clear colour",
         [&] {
             render->SetClearColor({1, 1, 1, 1});
         }},
        {"a camera", [&] { Object::Create("Camera")->AddBehaviour<Camera>()->SetOrthographicSize(2); }},
        {"an expose", [&] { render->RequestRedraw(); }},
    };
    for (const auto& c : kChanges) {
        c.make();
        EXPECT_TRUE(drawnAfterStep()) << c.change;
        EXPECT_FALSE(drawnAfterStep()) << "after " << c.change;
    }
}

TEST_F(RenderSystemTest, AHiddenWindowDrawsNothingAndItsReturnIsDrawn) {
    Probe* probe = AddProbe("Dot");
    render->SetDrawEveryFrame(true);
    world->Step(1 / 60.0f);
    render->SetHidden(true);
    probe->object().SetLocalPosition({2, 0, 0});
    world->Step(1 / 60.0f);
    world->Step(1 / 60.0f);
    EXPECT_EQ(render->FramesDrawn(), 1u);
    EXPECT_EQ(probe->draws, 1) << "not even walked while hidden";
    render->SetHidden(false);
    world->Step(1 / 60.0f);
    EXPECT_EQ(render->FramesDrawn(), 2u);
    EXPECT_EQ(DrawnAt(2, 0), kGreen) << "where the dot went meanwhile";
}

TEST_F(RenderSystemTest, ScreenshotIsThePngOfTheLastFrame) {
    const std::string file = (assets.root / "shot.png").string();
    Log::StartCapture();
    EXPECT_FALSE(render->SaveScreenshot(file));
    EXPECT_TRUE(Log::Contains("no frame"));
    AddProbe("Dot");
    render->DrawFrame();
    ASSERT_TRUE(render->SaveScreenshot(file));
    SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_NE(loaded, nullptr);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(rgba->w, kWidth);
    EXPECT_EQ(rgba->h, kHeight);
    EXPECT_EQ(PixelAt(rgba.get(), 200, 100), kGreen);
    EXPECT_EQ(PixelAt(rgba.get(), 5, 5), kBackground);
    EXPECT_FALSE(render->SaveScreenshot((assets.root / "no/such/dir/shot.png").string()));
}

}  // namespace
}  // namespace engine::test
