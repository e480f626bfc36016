#include <gtest/gtest.h>

#include "engine/core/FrameSystem.h"
#include "tests/engine/core/Probe.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Notes each phase it runs in into the probes' journal, so its place among the hooks shows.
class PhaseProbe : public FrameSystem {
public:
    PhaseProbe(World& world, std::string name) : FrameSystem(world), name_(std::move(name)) {}
    void OnInput(const std::vector<InputEvent>& events) override {
        Probe::journal.push_back(name_ + ":input " + std::to_string(events.size()));
    }
    void OnAnimate() override { Probe::journal.push_back(name_ + ":animate"); }
    void OnDraw() override { Probe::journal.push_back(name_ + ":draw"); }
    ~PhaseProbe() override {
        // Its world's objects are gone by now, and the world is still the current one.
        Probe::journal.push_back(name_ + ":gone, roots " + std::to_string(World::Current().SceneRoots().size()));
    }

private:
    std::string name_;
};

// Another type, so one world can hold both.
class LaterProbe : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;
};

// Runs in the input phase only (the others keep their no-op defaults).
class InputOnly : public FrameSystem {
public:
    using FrameSystem::FrameSystem;
    void OnInput(const std::vector<InputEvent>&) override { Probe::journal.push_back("input only"); }
};

struct FrameSystemTest : ::testing::Test, WorldFixture {};

TEST_F(FrameSystemTest, SystemsRunInTheirPhasesAmongTheHooksInTheOrderAdded) {
    world.Add<PhaseProbe>("first");
    world.Add<InputOnly>();
    MakeProbe("a");
    Probe::journal.clear();
    Input::InjectPointerDown({1, 2});
    Frames(1);
    EXPECT_EQ(Probe::journal,
              (Journal{"first:input 1", "input only", "a:start", "a:update", "first:animate", "a:late", "first:draw"}));
}

TEST_F(FrameSystemTest, EachTypeIsFoundByTypeAndKnowsItsWorld) {
    EXPECT_EQ(world.Get<PhaseProbe>(), nullptr);
    PhaseProbe& added = world.Add<PhaseProbe>("only");
    EXPECT_EQ(world.Get<PhaseProbe>(), &added);
    EXPECT_EQ(&added.world(), &world);
    EXPECT_EQ(world.Get<InputOnly>(), nullptr);
    {
        World inner;
        EXPECT_EQ(inner.Get<PhaseProbe>(), nullptr) << "systems belong to their own world";
    }
}

// A second system of one type would leave Get naming only one of them: a programmer error.
TEST_F(FrameSystemTest, ASecondOfOneTypeAsserts) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    world.Add<PhaseProbe>("only");
    EXPECT_DEATH(world.Add<PhaseProbe>("again"), "one system of each type");
#endif
}

TEST(FrameSystemLifetime, GoesWithItsWorldAfterTheObjectsLastAddedFirst) {
    ClassRegistry::Register<Probe>("Probe");
    Probe::journal.clear();
    {
        World world;
        world.Add<PhaseProbe>("first");
        world.Add<LaterProbe>("second");
        WorldFixture::MakeProbe("a");
        Probe::journal.clear();
    }
    EXPECT_EQ(Probe::journal, (Journal{"a:disable", "a:destroyed", "second:gone, roots 0", "first:gone, roots 0"}));
}

}  // namespace
