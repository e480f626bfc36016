#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/ParticlesController.h"
#include "tests/game/room/PlayingRoom.h"

using namespace engine;

namespace {

ParticlesController& Particles() { return *PlayingRoom::Find("TaskParticles")->Get<ParticlesController>(); }
Vec3 Counter() { return PlayingRoom::Find("Canvas/TaskCounter")->Position(); }

TEST(TaskParticles, StartStoppedAboveTheRoom) {
    PlayingRoom r;
    ParticlesController& p = Particles();
    for (const Ref<ParticleSystem>* ps : {&p.PS1, &p.PS2, &p.PS3}) {
        ASSERT_TRUE(*ps);
        EXPECT_FALSE((*ps)->IsEmitting());
        EXPECT_EQ((*ps)->sortingLayerName, "TOOL");
        ASSERT_GT((*ps)->object().ChildCount(), 0u);
        EXPECT_EQ((*ps)->object().Child(0)->Get<ParticleSystem>()->sortingLayerName, "TOOL");
    }
}

TEST(TaskParticles, FourTasksInHalfASecondShowThreeTrails) {
    PlayingRoom r;
    r.Play();
    ParticlesController& p = Particles();
    const Vec3 item{-3, 1, 0};
    for (int i = 0; i < 4; ++i) {
        PlayingRoom::ReportTask(item);
        r.Frames(3);
    }
    EXPECT_EQ(GameData::CompletedTasks, 4);  // the fourth task counts without a trail
    EXPECT_TRUE(p.bPS1Active && p.bPS2Active && p.bPS3Active);
    EXPECT_TRUE(p.PS1->IsEmitting());
    // Mid-flight the trail is on its way from the item to the counter, in front of the room.
    const Vec3 at = p.PS1->object().Position();
    EXPECT_FLOAT_EQ(at.z, -1);
    EXPECT_LT(Vec2::Distance(at.XY(), Counter().XY()), Vec2::Distance(item.XY(), Counter().XY()));
    r.Shot("task_trails");
    r.Seconds(0.45f);
    EXPECT_FALSE(p.bPS1Active);
    EXPECT_FALSE(p.PS1->IsEmitting());
    EXPECT_LT(Vec2::Distance(p.PS1->object().Position().XY(), Counter().XY()), 1e-4f);
}

TEST(TaskParticles, TheTaskFlagDropsAThirdOfASecondAfterTheLastTrail) {
    PlayingRoom r;
    r.Play();
    RoomScene::bTaskAnim = true;  // as the finished item raised it
    PlayingRoom::ReportTask({2, -1, 0});
    r.Seconds(0.4f);
    PlayingRoom::ReportTask({-2, -1, 0});
    // The first trail lands at about 0.5 s and looks again 0.3 s later: the second still flies.
    r.Seconds(0.72f);
    EXPECT_TRUE(RoomScene::bTaskAnim);
    // The second lands at about 0.92 s; 0.3 s later everything is idle.
    r.Seconds(0.2f);
    EXPECT_FALSE(RoomScene::bTaskAnim);
}

TEST(TaskParticles, TheTaskFlagWaitsForATool) {
    PlayingRoom r;
    r.Play();
    RoomScene::bTaskAnim = true;
    CleaningTool::bCleaning = true;  // the tool is still on its way back to its slot
    PlayingRoom::ReportTask({0, 0, 0});
    r.Seconds(0.55f + 0.75f);
    EXPECT_TRUE(RoomScene::bTaskAnim);
    CleaningTool::bCleaning = false;
    PlayingRoom::ReportTask({0, 0, 0});
    r.Seconds(0.55f + 0.35f);
    EXPECT_FALSE(RoomScene::bTaskAnim);
}

TEST(TaskParticles, TheTaskFlagWaitsForAnItem) {
    PlayingRoom r;
    r.Play();
    RoomScene::bTaskAnim = true;
    Item::bCleaning = true;
    PlayingRoom::ReportTask({0, 0, 0});
    r.Seconds(1.0f);
    EXPECT_TRUE(RoomScene::bTaskAnim);
}

}  // namespace
