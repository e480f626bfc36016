#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Resources.h"
#include "tests/support/TempFolder.h"

namespace engine::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};  // RGBA32 is r, g, b, a in memory order
}

// A fresh asset root under the system's temp folder with art/ and settings/, removed afterwards.
class AssetFolder {
public:
    AssetFolder() {
        std::filesystem::create_directories(root / "art");
        std::filesystem::create_directories(root / "settings");
    }

    void WriteText(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }
    // A w x h sprite image "art/<path>.png" painted by colourAt(x, y) (image pixels, y down).
    void WritePng(const std::string& spritePath, int w, int h, const std::function<Rgba(int, int)>& colourAt) const {
        const std::filesystem::path file = root / "art" / (spritePath + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Rgba c = colourAt(x, y);
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<Uint8>(c.r), p[1] = static_cast<Uint8>(c.g);
                p[2] = static_cast<Uint8>(c.b), p[3] = static_cast<Uint8>(c.a);
            }
        }
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    void WriteSolidPng(const std::string& spritePath, int w, int h, Rgba c) const {
        WritePng(spritePath, w, h, [c](int, int) { return c; });
    }

private:
    TempFolder folder_{"render"};

public:
    std::filesystem::path root = folder_.Root();
};

inline const nlohmann::json& TestProjectSettings() {
    static const nlohmann::json settings = nlohmann::json::parse(R"({
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "Tool1Interact", "Tool2Interact",
                   "Tool3Interact", "Water", "UI"],
        "sortingLayers": ["Default", "HINT", "MOVE", "TOOL", "UI"]})");
    return settings;
}

// A world, an asset root with sprite rules (10 pixels per unit everywhere, 45 under Items/) and a
// 400x200 headless frame: the default camera shows 20 x 10 units at 20 pixels per unit, so world
// (x, y) is pixel (200 + 20x, 100 - 20y).
class RenderTest : public testing::Test {
protected:
    static constexpr int kWidth = 400, kHeight = 200;
    static constexpr Rgba kBackground{10, 20, 30, 255};

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        world = std::make_unique<World>();
        // Frames are drawn when a test asks, not on every step.
        render = &world->Add<RenderSystem>();
        render->SetDrawEveryFrame(false);
        ASSERT_TRUE(ProjectSettings::Load(TestProjectSettings(), "test"));
        assets.WriteText("settings/sprites.json",
                         R"({"rules":[{"prefix":"Items/","pixelsPerUnit":45},{"prefix":"","pixelsPerUnit":10}]})");
        Resources::SetRoot(assets.root);
        target = RenderTarget::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(target, nullptr);
        render->SetTarget(target.get());
        render->SetClearColor({kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1});
    }
    void TearDown() override {
        Log::StopCapture();
        Resources::ClearCache();
        ProjectSettings::Reset();
        Screen::SetSize(1920, 1080);
    }

    // Draws one frame and reads the pixel at a world point.
    Rgba DrawnAt(float worldX, float worldY) {
        Draw();
        return At(worldX, worldY);
    }
    void Draw() {
        render->DrawFrame();
        frame = target->ReadPixels();
        ASSERT_NE(frame, nullptr);
    }
    Rgba At(float worldX, float worldY) const {
        return PixelAt(frame.get(), static_cast<int>(200 + 20 * worldX), static_cast<int>(100 - 20 * worldY));
    }

    AssetFolder assets;
    std::unique_ptr<World> world;
    std::unique_ptr<RenderTarget> target;
    RenderSystem* render = nullptr;  // the world's
    SurfacePtr frame;
};

}  // namespace engine::test
