// Rows of the later rooms that no other room has, played through in the real rooms by touch.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/room/Item.h"
#include "tests/game/room/PlayingRoom.h"

using namespace engine;

namespace {

class PlayedRoom : public PlayingRoom {
public:
    explicit PlayedRoom(int room) : PlayingRoom(room) { Play(); }

    // Presses on the thing, passes the drag threshold, carries it over some frames so that its centre
    // ends on the target, and lets go.
    void DragOnto(const Object* thing, const Object* target) {
        const Vec2 from = *ScreenPointOf(thing);
        const Vec2 nudge{24, 0};
        const Vec2 to = *ScreenPointOf(target) + nudge;
        Input::InjectPointerDown(from);
        game.Frames(1);
        for (int k = 0; k <= 8; ++k) {
            Input::InjectPointerMove(from + nudge + (to - nudge - from) * (static_cast<float>(k) / 8.0f));
            game.Frames(1);
        }
        Input::InjectPointerUp(to);
        game.Frames(1);
    }
};

TEST(RoomFive, TheFallenCurtainWaitsForNothingAndGoesAtTheFirstTap) {
    PlayedRoom room(5);
    ASSERT_TRUE(room.started);
    ASSERT_FALSE(RoomScene::bPause);
    const std::string curtain = "ImageBG/Room5/A40/Curtain";
    ASSERT_NE(PlayingRoom::Find(curtain), nullptr);
    EXPECT_EQ(GameData::TotalTasks, 35);

    room.Tap(curtain);
    EXPECT_FALSE(SoundManager::Instance()->error->IsPlaying());
    EXPECT_TRUE(PlayingRoom::Find(curtain)->Get<Item>()->bTaskCompleted);
    room.Seconds(2.0f);
    EXPECT_EQ(PlayingRoom::Find(curtain), nullptr);
    EXPECT_EQ(GameData::CompletedTasks, 1);
}

// The two cacti and the two coffee cups of room 4 each fill either spot of their pair, in any order.
struct SwapCase {
    const char* name;
    const char* firstStart;
    const char* secondStart;
    const char* firstEnd;
    const char* secondEnd;
};

class RoomFourSwapPair : public ::testing::TestWithParam<SwapCase> {};

TEST_P(RoomFourSwapPair, EachTakesTheOthersSpotAndBothCount) {
    const SwapCase& c = GetParam();
    PlayedRoom room(4);
    ASSERT_TRUE(room.started);
    const std::string base = "ImageBG/Room4/";
    Object* first = PlayingRoom::Find(base + c.firstStart + "/" + c.name);
    Object* second = PlayingRoom::Find(base + c.secondStart + "/" + c.name);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    room.DragOnto(first, PlayingRoom::Find(base + c.secondEnd));
    room.Seconds(1.0f);
    EXPECT_TRUE(first->Get<Item>()->bTaskCompleted);
    EXPECT_EQ(first->Parent(), PlayingRoom::Find(base + c.secondEnd));

    room.DragOnto(second, PlayingRoom::Find(base + c.firstEnd));
    room.Seconds(1.0f);
    EXPECT_TRUE(second->Get<Item>()->bTaskCompleted);
    EXPECT_EQ(second->Parent(), PlayingRoom::Find(base + c.firstEnd));
    EXPECT_EQ(GameData::CompletedTasks, 2);
}

INSTANTIATE_TEST_SUITE_P(RoomFour, RoomFourSwapPair,
                         ::testing::Values(SwapCase{"Cactus", "A26", "A27", "E9", "E10"},
                                           SwapCase{"CoffeeCup", "A32", "A33", "E14", "E15"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
