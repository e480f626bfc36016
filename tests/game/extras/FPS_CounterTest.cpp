#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/GameClasses.h"
#include "game/extras/FPS_Counter.h"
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

}  // namespace
