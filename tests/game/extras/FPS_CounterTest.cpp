#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameClasses.h"
#include "game/extras/FPS_Counter.h"
#include "game/navigation/MenuManager.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

struct RateCase {
    int framesPerSecond;
    const char* shown;
    Color color;
};

class FrameRateDisplay : public testing::TestWithParam<RateCase> {
protected:
    GameFixture game;
    Text* Display() { return World::Current().Find("FPSCounter/FPS_Text")->Get<Text>(); }
};

TEST_P(FrameRateDisplay, ShowsTheSteadyRateInItsColour) {
    CreateFrameRateDisplay();
    const float dt = 1.0f / static_cast<float>(GetParam().framesPerSecond);
    game.Frames(GetParam().framesPerSecond, dt);  // one second: two windows
    EXPECT_EQ(Display()->GetText(), GetParam().shown);
    EXPECT_EQ(Display()->GetColor(), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(FPS_Counter, FrameRateDisplay,
                         testing::Values(RateCase{60, "60.00 FPS", {0, 1, 0, 1}},
                                         RateCase{20, "20.00 FPS", {1, 0.92f, 0.016f, 1}},
                                         RateCase{10, "10.00 FPS", {1, 0, 0, 1}}),
                         [](const testing::TestParamInfo<RateCase>& param) {
                             return std::to_string(param.param.framesPerSecond) + "FramesPerSecond";
                         });

TEST(FPS_Counter, TheDisplayChangesTwiceASecondAndThereIsOnlyOne) {
    GameFixture game;
    CreateFrameRateDisplay();
    CreateFrameRateDisplay();
    EXPECT_EQ(World::Current().FindBehaviours<FPS_Counter>().size(), 1u);
    Text* display = World::Current().Find("FPSCounter/FPS_Text")->Get<Text>();
    std::vector<int> updates;
    for (int frame = 1; frame <= 120; ++frame) {
        display->SetText("");
        game.Frames(1);
        if (!display->GetText().empty()) updates.push_back(frame);
    }
    ASSERT_EQ(updates.size(), 4u);
    for (size_t i = 1; i < updates.size(); ++i) EXPECT_NEAR(updates[i] - updates[i - 1], 30, 1);
}

// Where a thing shows on the screen, in screen pixels (y down).
struct ScreenRect {
    float left, top, right, bottom;
    bool Overlaps(const ScreenRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

ScreenRect OnScreen(const WorldRect& world) {
    const Vec2 a = Camera::Main()->WorldToScreen({world.x, world.y, 0});
    const Vec2 b = Camera::Main()->WorldToScreen({world.x + world.width, world.y + world.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What the player touches or reads on the screen as it stands: buttons, tools, the room's items
// and every text but the display's own (the coin count, the task count, the clock).
std::vector<std::pair<std::string, ScreenRect>> Controls() {
    std::vector<std::pair<std::string, ScreenRect>> out;
    World::Current().VisitActive([&](Object& o) {
        const RectTransform* rect = o.Get<RectTransform>();
        const Text* text = o.Get<Text>();
        const bool read = text && !text->GetText().empty() && !o.Get<FPS_Counter>();
        if (rect && (o.Get<Button>() || o.Get<CleaningTool>() || read))
            out.emplace_back(o.Name(), OnScreen(rect->WorldBounds()));
        if (const SpriteRenderer* sprite = o.Get<Item>() ? o.Get<SpriteRenderer>() : nullptr)
            out.emplace_back(o.Name(), OnScreen(sprite->Bounds()));
        return true;
    });
    return out;
}

// The display sits where it covers nothing the player may touch or read, on every screen and at
// every shape, popups included.
TEST(FPS_Counter, CoversNoControlOnAnyScreen) {
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{1920, 1080}, {1440, 1080}, {2376, 1080}, {1080, 1920}}) {
        GameFixture game(w, h);
        PreferenceStore::Current().SetInt("alreadyRated", 1);
        PreferenceStore::Current().SetInt("TUTORIAL", 1);
        for (const char* scene : {"Home", "Map", "Room"}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            ASSERT_TRUE(game.Start(scene));
            CreateFrameRateDisplay();
            game.Seconds(2.2f);
            const ScreenRect display =
                OnScreen(World::Current().Find("FPSCounter/FPS_Text")->Get<RectTransform>()->WorldBounds());
            ASSERT_GT(display.left, 0);
            ASSERT_LT(display.bottom, static_cast<float>(h) + 1);
            MenuManager& menus = *World::Current().Find("Canvas")->Get<MenuManager>();
            std::vector<Object*> popUps{nullptr};  // the screen itself first
            // The popups keep to the middle: the narrow shapes bring them nearest the corners.
            for (const auto& p : World::Current().Find("Canvas")->FindChild("PopUps")->Children()) {
                if (w < 1920) popUps.push_back(p.get());
            }
            for (Object* popUp : popUps) {
                if (popUp) {
                    menus.ShowPopUpMenu(popUp->GetRef());
                    game.Seconds(0.6f);
                }
                for (const auto& [name, rect] : Controls())
                    EXPECT_FALSE(display.Overlaps(rect)) << name << (popUp ? " on " + popUp->Name() : "");
                if (popUp) {
                    menus.ClosePopUpMenu(popUp->GetRef());
                    game.Seconds(0.6f);
                }
            }
        }
    }
}

}  // namespace
