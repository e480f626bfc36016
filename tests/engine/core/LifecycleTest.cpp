#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

struct LifecycleTest : ::testing::Test, WorldFixture {};

TEST_F(LifecycleTest, CreatedAtOnceStartedBeforeFirstUpdate) {
    MakeProbe("a");
    EXPECT_EQ(Probe::journal, (Journal{"a:create", "a:enable"}));
    Frames(2);
    EXPECT_EQ(Probe::journal, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnItsFirstActivationOnly) {
    Object* parent = Object::Create("parent");
    parent->SetActive(false);
    MakeProbe("child", parent);
    Frames(1);
    EXPECT_TRUE(Probe::journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(Probe::journal, (Journal{"child:create", "child:enable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(Probe::journal, (Journal{"child:create", "child:enable", "child:disable", "child:enable", "child:start",
                                       "child:update", "child:late"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCallsAndStartsWhenEnabled) {
    Probe* p = MakeProbe("p");
    p->SetEnabled(false);
    Probe::journal.clear();
    Frames(2);
    EXPECT_TRUE(Probe::journal.empty());
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Probe::journal, (Journal{"p:enable", "p:start", "p:update", "p:late"}));
}

class Spawner : public Behaviour {
public:
    void OnUpdate() override {
        if (!spawned) {
            spawned = true;
            WorldFixture::MakeProbe("spawned");
        }
    }
    bool spawned = false;
    static void Describe(ClassInfo<Spawner>&) {}
};

TEST_F(LifecycleTest, ObjectCreatedDuringAnUpdateGetsItsFirstUpdateNextFrame) {
    Object::Create("spawner")->AddBehaviour<Spawner>();
    Frames(1);
    EXPECT_EQ(Probe::journal, (Journal{"spawned:create", "spawned:enable"}));
    Frames(1);
    EXPECT_EQ(Probe::journal,
              (Journal{"spawned:create", "spawned:enable", "spawned:start", "spawned:update", "spawned:late"}));
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrameChildrenIncluded) {
    Probe* parent = MakeProbe("parent");
    MakeProbe("kid", &parent->object());
    Ref<Object> kidRef = world.Find("parent/kid")->GetRef();
    Frames(1);
    Probe::journal.clear();
    Destroy(&parent->object());
    EXPECT_NE(world.Find("parent/kid"), nullptr);  // still there until the frame ends
    EXPECT_TRUE(parent->object().IsDestroyPending());
    Frames(1);
    EXPECT_EQ(Probe::journal, (Journal{"parent:update", "kid:update", "parent:late", "kid:late", "parent:disable",
                                       "parent:destroyed", "kid:disable", "kid:destroyed"}));
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(world.Find("kid"), nullptr);
}

TEST_F(LifecycleTest, AppPauseResumeAndQuitReachEveryLiveBehaviour) {
    MakeProbe("a");
    MakeProbe("b");
    Probe::journal.clear();
    world.SetAppPaused(true);
    const double before = Time::GameTime();
    Frames(10);
    EXPECT_EQ(Time::GameTime(), before);  // game time stands still in the background
    world.SetAppPaused(false);
    world.Quit();
    world.Quit();
    Journal expected = {"a:pause", "b:pause", "a:resume", "b:resume", "a:quit", "b:quit"};
    Journal got;
    for (const auto& line : Probe::journal) {
        if (line.find("update") == std::string::npos && line.find("late") == std::string::npos &&
            line.find("start") == std::string::npos)
            got.push_back(line);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveUnloadingTheScene) {
    Probe* keep = MakeProbe("keeper");
    keep->object().MarkPersistent();
    MakeProbe("scenery");
    world.UnloadScene();
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_EQ(world.Find("scenery"), nullptr);
    EXPECT_TRUE(keep->object().IsPersistent());
}

}  // namespace
