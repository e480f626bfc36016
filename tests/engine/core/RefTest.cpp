#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/engine/core/Probe.h"

using namespace engine;

namespace {

struct RefTest : ::testing::Test, WorldFixture {};

TEST_F(RefTest, KnowsWhenItsTargetIsGoneAtTheEndOfTheFrame) {
    Probe* probe = MakeProbe("p");
    Ref<Object> object = probe->object().GetRef();
    Ref<Probe> behaviour = BehaviourRefOf<Probe>(&probe->object());
    Destroy(&probe->object());
    // Destruction waits for the end of the frame: the handles still lead to a live target.
    EXPECT_TRUE(object);
    EXPECT_EQ(behaviour->label, "p");
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(behaviour);
    EXPECT_EQ(behaviour.Get(), nullptr);
}

// Following a handle past its target's end, or asking a detached behaviour for its object, is a
// programmer error caught at the call instead of a read through a freed pointer.
TEST_F(RefTest, FollowingADeadTargetAsserts) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ref<Object> object = Object::Create("gone")->GetRef();
    Destroy(object.Get());
    Frames(1);
    EXPECT_DEATH((void)object->Name(), "after its target was destroyed");
    EXPECT_DEATH((void)*object, "after its target was destroyed");
    Probe detached;
    EXPECT_DEATH((void)detached.object(), "before being attached");
#endif
}

}  // namespace
