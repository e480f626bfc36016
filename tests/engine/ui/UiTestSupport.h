#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/FieldRecorder.h"

namespace engine::uitest {

// Pixels read back the same way as in the render tests.
using test::Rgba;
using test::operator<<;
inline bool Near(const Rgba& x, const Rgba& y, int tolerance = 3) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance && std::abs(x.b - y.b) <= tolerance;
}

constexpr Rgba kBackground{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

inline const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A temporary asset root: art/ with generated PNGs (100 pixels per unit, so one image pixel is one
// design pixel), settings/ with the sprite rules, fonts/ with a copy of a system font.
class UiAssets : public test::AssetFolder {
public:
    UiAssets() {
        std::filesystem::create_directories(root / "fonts");
        WriteText("settings/sprites.json", R"({"rules":[{"prefix":"","pixelsPerUnit":100}]})");
    }
    void InstallFont(const std::string& name) const {
        std::filesystem::copy_file(kTestFont, root / "fonts" / (name + ".ttf"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

inline const nlohmann::json& UiProjectSettings() {
    static const nlohmann::json settings = nlohmann::json::parse(R"({
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "Water", "UI"],
        "sortingLayers": ["Default", "HINT", "MOVE", "TOOL", "UI"]})");
    return settings;
}

// A world with a main camera, a headless frame of the given size and a root canvas "Canvas"
// (1920 x 1080 design). Without a frame (width 0) nothing can be drawn, for layout-only tests.
class UiTest : public testing::Test {
protected:
    void StartWorld(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        world = std::make_unique<World>();
        // Frames are drawn when a test asks, not on every step.
        render = &world->Add<RenderSystem>();
        render->SetDrawEveryFrame(false);
        ASSERT_TRUE(ProjectSettings::Load(UiProjectSettings(), "test"));
        Resources::SetRoot(assets.root);
        TextRasterizer::Shared().Clear();
        if (width > 0) {
            target = RenderTarget::CreateHeadless(width, height);
            ASSERT_NE(target, nullptr);
            render->SetTarget(target.get());
            render->SetClearColor({0, 0, 0, 1});
        }
        Object* cameraObject = Object::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->SetPosition({0, 0, -10});
        camera = cameraObject->AddBehaviour<Camera>();
        canvasObject = Object::Create("Canvas");
        canvas = canvasObject->AddBehaviour<Canvas>();
        canvas->SetSortingLayerName("UI");
    }
    void TearDown() override {
        Log::StopCapture();
        world.reset();
        render = nullptr;
        target.reset();
        Resources::ClearCache();
        TextRasterizer::Shared().Clear();
        ProjectSettings::Reset();
    }

    // An object under parent (the canvas by default) with a rectangle of size at anchoredPosition,
    // anchors and pivot at the centre.
    RectTransform* AddRect(const std::string& name, Vec2 size, Vec2 position = {}, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent ? parent : canvasObject);
        auto* rect = o->AddBehaviour<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    void Draw() {
        render->DrawFrame();
        frame = target->ReadPixels();
        ASSERT_NE(frame, nullptr);
    }
    // The drawn pixel at a design point of the canvas (origin at the screen's centre, y up).
    Rgba AtDesign(float x, float y) const {
        const Vec2 screen = camera->WorldToScreen(canvasObject->TransformPoint({x, y}));
        return AtScreen(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
    }
    Rgba AtScreen(int x, int y) const {
        if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {-1, -1, -1, -1};
        return test::PixelAt(frame.get(), x, y);
    }
    Vec2 ScreenOfDesign(Vec2 design) const { return camera->WorldToScreen(canvasObject->TransformPoint(design)); }

    UiAssets assets;
    std::unique_ptr<World> world;
    std::unique_ptr<RenderTarget> target;
    RenderSystem* render = nullptr;  // the world's
    SurfacePtr frame;
    Camera* camera = nullptr;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::uitest
