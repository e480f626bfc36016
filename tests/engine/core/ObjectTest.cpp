#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "tests/engine/core/Probe.h"

using namespace engine;

namespace {

struct ObjectTest : ::testing::Test, WorldFixture {};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ObjectTest, WorldPlacementComposesParentTransforms) {
    Object* parent = Object::Create("parent");
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    Object* child = Object::Create("child", parent);
    child->SetLocalPosition({1, 0, 0.5f});
    ExpectNear(child->Position(), {10, 2, 1.5f});
    EXPECT_NEAR(child->Rotation(), 90, 1e-4f);
    child->SetPosition({0, 0, 0});
    ExpectNear(child->LocalPosition(), {0, 5, -1});
}

// An object made under a parent belongs to the parent's world: made a root, it stays in the scene
// with its hooks, instead of being freed silently with pointers to it still held.
TEST_F(ObjectTest, ChildMadeARootStaysInTheWorldWithItsHooks) {
    Object* parent = Object::Create("parent");
    Probe* probe = MakeProbe("child", parent);
    Frames(1);
    Probe::journal.clear();
    probe->object().SetParent(nullptr);
    Frames(1);
    EXPECT_EQ(world.Find("child"), &probe->object());
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"child:update", "child:late"}));
    Destroy(&probe->object());
    Frames(1);
    EXPECT_EQ(Probe::journal.back(), "child:destroyed");
}

// A tree built detached joins the world of the parent it is placed under, so it too survives
// becoming a root later.
TEST_F(ObjectTest, DetachedTreePlacedUnderAParentJoinsItsWorld) {
    Object* parent = Object::Create("parent");
    auto tree = std::make_shared<Object>("tree");
    EXPECT_EQ(tree->GetWorld(), nullptr);
    tree->SetParent(parent);
    EXPECT_EQ(tree->GetWorld(), &world);
    tree->SetParent(nullptr);
    EXPECT_EQ(world.Find("tree"), tree.get());
}

// Repeating calls and destruction go to the world that holds the behaviour's object, not to
// whichever world happens to be current.
TEST_F(ObjectTest, BehavioursActInTheWorldOfTheirObject) {
    Probe* probe = MakeProbe("p");
    Frames(1);
    Probe::journal.clear();
    {
        World other;
        probe->Invoke("Ping", 0);
        Destroy(&probe->object());
        other.Step(1.0f / 60);
        EXPECT_TRUE(Probe::journal.empty());
    }
    Frames(1);
    EXPECT_EQ(Probe::journal, (std::vector<std::string>{"p:update", "p:ping", "p:late", "p:disable", "p:destroyed"}));
}

TEST_F(ObjectTest, RotatedChildOfNonUniformParentShears) {
    Object* parent = Object::Create("parent");
    parent->SetLocalScale({2, 1, 1});
    Object* child = Object::Create("child", parent);
    child->SetLocalRotation(45);
    const Affine2& m = child->WorldMatrix();
    const Vec2 x = m.ApplyVector({1, 0}), y = m.ApplyVector({0, 1});
    // The child's axes are no longer perpendicular: the shear the parent's scale gives.
    EXPECT_GT(std::fabs(x.x * y.x + x.y * y.y), 0.5f);
}

TEST_F(ObjectTest, ReparentingKeepsOrResetsWorldPlacement) {
    Object* a = Object::Create("a");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 2, 1});
    Object* b = Object::Create("b");
    b->SetLocalPosition({1, 1, 0});
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 1, 0});
    EXPECT_NEAR(b->LocalScale().x, 0.5f, 1e-5f);
    Object* c = Object::Create("c");
    c->SetLocalPosition({1, 1, 0});
    c->SetParent(a, false);
    ExpectNear(c->Position(), {7, 7, 0});
    c->SetParent(nullptr, true);
    ExpectNear(c->Position(), {7, 7, 0});
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(world.Find("c"), c);
}

TEST_F(ObjectTest, LookUpsFindActiveObjectsByNameOrPathAnywhere) {
    Object* canvas = Object::Create("Canvas");
    Object* popups = Object::Create("PopUps", canvas);
    Object* message = Object::Create("PopUpMessage", popups);
    Object::Create("PopUpMessage");  // a second, later in hierarchy order
    EXPECT_EQ(world.Find("PopUpMessage"), message);
    EXPECT_EQ(world.Find("PopUps/PopUpMessage"), message);
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpMessage"), message);
    EXPECT_EQ(world.Find("Other/PopUpMessage"), nullptr);
    popups->SetActive(false);
    EXPECT_NE(world.Find("PopUpMessage"), message);                // the inactive one is skipped
    EXPECT_EQ(canvas->FindChild("PopUps/PopUpMessage"), message);  // a child path sees inactive ones
}

TEST_F(ObjectTest, TagsAndBehaviourLookUps) {
    Object* a = Object::Create("a");
    a->SetTag("ANCHOR");
    Object* b = Object::Create("b");
    b->SetTag("ANCHOR");
    Object::Create("c");
    Probe* p = MakeProbe("probe", b);
    EXPECT_EQ(world.FindAllWithTag("ANCHOR"), (std::vector<Object*>{a, b}));
    EXPECT_EQ(world.FindBehaviour<Probe>(), p);
    b->SetActive(false);
    EXPECT_EQ(world.FindAllWithTag("ANCHOR"), (std::vector<Object*>{a}));
    EXPECT_EQ(world.FindBehaviour<Probe>(), nullptr);
    EXPECT_EQ(b->GetInChildren<Probe>(true), p);
}

TEST_F(ObjectTest, SiblingOrder) {
    Object* parent = Object::Create("parent");
    Object* first = Object::Create("first", parent);
    Object* second = Object::Create("second", parent);
    second->SetSiblingIndex(0);
    EXPECT_EQ(parent->Child(0), second);
    EXPECT_EQ(first->SiblingIndex(), 1u);
}

}  // namespace
