#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// A 90 x 45 pixel sprite at 45 pixels per unit: 2 x 1 units, hanging from the pivot given.
std::shared_ptr<const Sprite> MakeSprite(Vec2 pivot) {
    return std::make_shared<Sprite>("Items/Test", nullptr, PixelRect{0, 0, 90, 45}, pivot, 45.0f);
}

class AutoFitTest : public ::testing::Test {
protected:
    AutoFitTest() {
        item = Object::Create("Item");
        renderer = item->AddBehaviour<SpriteRenderer>();
        box = item->AddBehaviour<BoxCollider2D>();
        box->autoFit = true;
    }
    World world;
    Object* item = nullptr;
    SpriteRenderer* renderer = nullptr;
    BoxCollider2D* box = nullptr;
};

TEST_F(AutoFitTest, FitsTheSpriteAsDrawnUnderTheObjectsTransform) {
    renderer->sprite = MakeSprite({0, 0});
    item->SetLocalPosition({1, 1, 0});
    item->SetLocalScale({2, 2, 1});

    // The sprite covers (1, 1) to (5, 3) in the world: bottom-left pivot, 2 x 1 units, scaled by 2.
    EXPECT_NE(Physics2D::OverlapPoint({4.9f, 2.9f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.1f, 1.1f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.1f, 2.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 2.0f}), nullptr);
    EXPECT_TRUE(box->IsFitted());
    EXPECT_EQ(box->size, Vec2(2, 1));
    EXPECT_EQ(box->offset, Vec2(1, 0.5f));
}

TEST_F(AutoFitTest, WaitsForASpriteThenFitsOnce) {
    // Without a sprite the written size stands, and the next query tries again.
    EXPECT_NE(Physics2D::OverlapPoint({0.4f, 0.4f}), nullptr);
    EXPECT_FALSE(box->IsFitted());

    renderer->sprite = MakeSprite({0.5f, 0.5f});
    EXPECT_NE(Physics2D::OverlapPoint({0.9f, 0.4f}), nullptr);
    EXPECT_TRUE(box->IsFitted());

    // Fitted at first use: a later picture (a changed sprite) keeps the box the item was made with.
    renderer->sprite = std::make_shared<Sprite>("Items/Small", nullptr, PixelRect{0, 0, 9, 9}, Vec2{0.5f, 0.5f}, 45.0f);
    EXPECT_NE(Physics2D::OverlapPoint({0.9f, 0.4f}), nullptr);
}

TEST_F(AutoFitTest, FitsBeforeTheFirstFrame) {
    renderer->sprite = MakeSprite({0.5f, 0.5f});
    world.Step(1.0f / 60);
    EXPECT_TRUE(box->IsFitted());
    EXPECT_EQ(box->size, Vec2(2, 1));
    EXPECT_EQ(box->offset, Vec2(0, 0));
}

TEST(BoxCollider2DTest, WithoutAutoFitTheSpriteDoesNotMatter) {
    World world;
    Object* o = Object::Create("Wall");
    o->AddBehaviour<SpriteRenderer>()->sprite = MakeSprite({0, 0});
    auto* box = o->AddBehaviour<BoxCollider2D>();
    box->size = {0.5f, 0.5f};
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 0.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0.2f, 0.2f}), nullptr);
    EXPECT_EQ(box->size, Vec2(0.5f, 0.5f));
}

// The touch area grows each side to touchMinimum world units, whatever the object's scale, and only
// the pointer takes it: overlap queries (a tool, the trash) see the box itself.
TEST(BoxCollider2DTest, TouchAreaWidensShortSidesForThePointerOnly) {
    World world;
    Object* item = Object::Create("Item");
    item->SetLocalScale({2, 0.5f, 1});
    item->SetLocalRotation(90);
    auto* box = item->AddBehaviour<BoxCollider2D>();
    box->size = {1, 1};  // 2 x 0.5 world units, turned upright: 0.5 wide, 2 tall
    box->touchMinimum = 1.5f;
    EXPECT_FALSE(box->ContainsPoint({0.6f, 0}));
    EXPECT_TRUE(box->HitTest({0.7f, 0}));  // the short side widened to 1.5
    EXPECT_FALSE(box->HitTest({0.8f, 0}));
    EXPECT_TRUE(box->HitTest({0, 0.95f}));  // the long side already longer: kept
    EXPECT_FALSE(box->HitTest({0, 1.05f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0}), nullptr);
    EXPECT_NEAR(box->DistanceToShape({0.75f, 0}), 0.5f, 1e-5f);
    EXPECT_EQ(box->DistanceToShape({0.1f, 0.5f}), 0.0f);
}

TEST(BoxCollider2DTest, ZeroScaleLeavesOnlyTheOutline) {
    World world;
    Object* o = Object::Create("Flat");
    o->SetLocalScale({1, 0, 1});
    o->AddBehaviour<BoxCollider2D>()->size = {2, 2};
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.1f}), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0.5f, 0.1f}, 0.2f), nullptr);
}

}  // namespace
}  // namespace engine
