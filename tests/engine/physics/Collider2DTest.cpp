/*
 * Checks what a collider hands to the pointer walk and how its offset combines with its object's
 * transform. A walk passes a DrawContext to CollectPick, which adds a candidate to the list the
 * context points at, with sorting, clip and blocked state. The tests call CollectPick directly, so
 * the order of calls stands in for the order of the walk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

class CollectPickTest : public ::testing::Test {
protected:
    CollectPickTest() {
        // Default is second in this list, so its number is 1 and a missing lookup that gave 0
        // would show.
        const nlohmann::json settings{{"sortingLayers", {"Background", "Default", "HINT", "MOVE", "TOOL", "UI"}}};
        ProjectSettings::Load(settings, "test");
        context.candidates = &candidates;
    }
    ~CollectPickTest() override { ProjectSettings::Reset(); }

    World world;
    std::vector<PointerCandidate> candidates;
    DrawContext context;
};

TEST_F(CollectPickTest, TakesTheSortingOfTheSpriteOnItsObject) {
    Object* item = Object::Create("Item");
    auto* renderer = item->AddBehaviour<SpriteRenderer>();
    renderer->sortingLayerName = "MOVE";
    renderer->sortingOrder = 10;
    auto* collider = item->AddBehaviour<CircleCollider2D>();

    // Clip and input block come from the walk, not from the collider, and must reach the
    // candidate.
    context.clip = WorldRect{0, 0, 1, 1};
    context.inputBlocked = true;
    collider->CollectPick(context);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].target, collider);
    EXPECT_EQ(candidates[0].drawOrder.sortingLayer, 3);
    EXPECT_EQ(candidates[0].drawOrder.order, 10);
    EXPECT_TRUE(candidates[0].clip.has_value());
    EXPECT_TRUE(candidates[0].blocked);
}

TEST_F(CollectPickTest, WithoutASpriteStandsOnDefaultAtOrderZeroInWalkOrder) {
    auto* first = Object::Create("First")->AddBehaviour<CircleCollider2D>();
    auto* second = Object::Create("Second")->AddBehaviour<CircleCollider2D>();
    first->CollectPick(context);
    second->CollectPick(context);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].drawOrder.sortingLayer, 1);
    EXPECT_EQ(candidates[0].drawOrder.order, 0);
    // Layer and order are equal here, so the order of the calls decides: the one collected later
    // sorts higher.
    EXPECT_TRUE(candidates[0].drawOrder < candidates[1].drawOrder);
}

TEST_F(CollectPickTest, DisabledColliderIsNoCandidate) {
    auto* collider = Object::Create("Off")->AddBehaviour<CircleCollider2D>();
    collider->SetEnabled(false);
    collider->CollectPick(context);
    context.candidates = nullptr;  // a draw-only walk gathers nothing
    // Enabled again, the collider would be a candidate, so now only the null list keeps it out.
    collider->SetEnabled(true);
    collider->CollectPick(context);
    EXPECT_TRUE(candidates.empty());
}

TEST(Collider2DTest, OffsetShiftsTheShapeBeforeTheTransform) {
    World world;
    Object* o = Object::Create("Turned");
    o->SetLocalPosition({1, 0, 0});
    o->SetLocalRotation(90);
    auto* circle = o->AddBehaviour<CircleCollider2D>();
    circle->radius = 0.25f;
    circle->offset = {2, 0};
    // Local (2, 0) turned a quarter counter-clockwise lands above the object.
    EXPECT_TRUE(circle->HitTest({1, 2}));
    // This is where the centre would be if the offset were added without the rotation: 1 + 2 along
    // x.
    EXPECT_FALSE(circle->HitTest({3, 0}));
}

}  // namespace
}  // namespace engine
