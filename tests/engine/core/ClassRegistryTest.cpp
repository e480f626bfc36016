#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"

using namespace engine;

namespace {

int describedTimes = 0;

class Counted : public Behaviour {
public:
    int size = 0;
    void Grow() { ++size; }
    static void Describe(ClassInfo<Counted>& info) {
        ++describedTimes;
        info.Field("size", &Counted::size);
        info.Message("Grow", &Counted::Grow);
    }
};

// A class is described when it is first looked up, not as it is registered, and only once, whether
// by name or by type; registering it again (a new run in the same process) describes it afresh.
TEST(ClassRegistry, DescribesAClassOnceAtItsFirstLookUp) {
    describedTimes = 0;
    ClassRegistry::Register<Counted>("RegistryTestCounted");
    EXPECT_EQ(describedTimes, 0);

    const ClassDescriptor* byType = ClassRegistry::Find(std::type_index(typeid(Counted)));
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(describedTimes, 1);
    EXPECT_NE(byType->FindField("size"), nullptr);
    EXPECT_NE(byType->FindMethod("Grow"), nullptr);

    EXPECT_EQ(ClassRegistry::Find("RegistryTestCounted"), byType);
    std::shared_ptr<Behaviour> made = ClassRegistry::Create("RegistryTestCounted");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE((*byType->FindMethod("Grow"))(*made, Value{}));
    EXPECT_EQ(static_cast<Counted&>(*made).size, 1);
    EXPECT_EQ(describedTimes, 1);

    ClassRegistry::Register<Counted>("RegistryTestCounted");
    EXPECT_EQ(describedTimes, 1);
    EXPECT_NE(ClassRegistry::Create("RegistryTestCounted"), nullptr);
    EXPECT_EQ(describedTimes, 2);
    EXPECT_EQ(ClassRegistry::Find("RegistryTestCounted"), byType);  // refreshed in place
    EXPECT_EQ(ClassRegistry::Find("NoSuchClass"), nullptr);
}

}  // namespace
