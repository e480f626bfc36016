/*
 * Asks Physics2D which colliders a circle or point touches and compares the answers with shapes
 * whose edges can be worked out by hand. A table covers the geometry of boxes, circles and
 * polygons under offset, rotation and scale, with a new world per row. The scene tests instead
 * stack circles at the origin, so that layers, active state and hierarchy order alone decide the
 * result. Queries see the colliders without a world step first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {
namespace {

// Keeps order and repeats, so an object with two hit colliders appears twice.
std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (const Collider2D* c : colliders) out.push_back(c->object().Name());
    return out;
}

// One row of the table: build sets up the shape, then a circle query with centre and radius must
// find something or nothing. The name is printed when the row fails.
struct OverlapCase {
    const char* name;
    std::function<void(Object&)> build;  // puts a collider on (or under) the given root
    Vec2 centre;
    float radius;
    bool overlaps;
};

// Size is the full extent, centred on the offset: {2, 1} reaches from -1 to 1 along x.
Object* Box(Object& at, Vec2 size, Vec2 offset = {}) {
    auto* box = at.AddBehaviour<BoxCollider2D>();
    box->size = size;
    box->offset = offset;
    return &at;
}

void Circle(Object& at, float radius) { at.AddBehaviour<CircleCollider2D>()->radius = radius; }

// The notch's inner corner is (1, 1). From (1.6, 1.6) both notch edges are 0.6 away, so a radius
// of 0.5 misses and 0.65 touches, while the convex hull would count both as hits.
void LShape(Object& at) {
    at.AddBehaviour<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
}

// A unit box turned 45 degrees under a parent stretched twice along x: a rhombus, wide and flat.
void ShearedBox(Object& root) {
    // The child's rotation applies before the parent's stretch, so the result cannot be written as
    // one rotation and one scale. The corners end at about 1.41 on the x axis and 0.71 on the y
    // axis.
    root.SetLocalScale({2, 1, 1});
    Object* child = Object::Create("Sheared", &root);
    child->SetLocalRotation(45);
    Box(*child, {1, 1});
}

// The circles are placed close to the edges on purpose, so that a small error in a shape's size or
// turn flips a result. Pairs of rows often differ just in radius or centre.
const OverlapCase kOverlapCases[] = {
    {"box edge in reach",
     [](Object& o) {
         // The edge is at x = 1 and the circle reaches back to 0.9; in the next row it reaches
         // only 1.1.
         Box(o, {2, 1});
     },
     {1.4f, 0},
     0.5f,
     true},
    {"box edge out of reach",
     [](Object& o) {
         Box(o, {2, 1});
     },
     {1.6f, 0},
     0.5f,
     false},
    // The corner is farther than either edge: a box grown by the radius would wrongly say yes.
    {"box corner out of reach",
     [](Object& o) {
         // From (1.3, 1.3) to the corner (1, 1) is about 0.424, so 0.4 misses and 0.45 in the next
         // row touches.
         Box(o, {2, 2});
     },
     {1.3f, 1.3f},
     0.4f,
     false},
    {"box corner in reach",
     [](Object& o) {
         Box(o, {2, 2});
     },
     {1.3f, 1.3f},
     0.45f,
     true},
    {"circle inside a large box",
     [](Object& o) {
         // Every edge is at least 4.5 away, so distance to the outline alone would miss this;
         // being inside has to count.
         Box(o, {10, 10});
     },
     {0.5f, 0.5f},
     0.1f,
     true},
    {"circle around a small box",
     [](Object& o) {
         Box(o, {0.1f, 0.1f});
     },
     {0, 0},
     5.0f,
     true},
    {"box offset moves it",
     [](Object& o) {
         // The box spans 2.5 to 3.5 along x, just beyond the radius of 2.4.
         Box(o, {1, 1}, {3, 0});
     },
     {0, 0},
     2.4f,
     false},
    {"box offset reached",
     [](Object& o) {
         Box(o, {1, 1}, {3, 0});
     },
     {3, 0},
     0.1f,
     true},
    {"rotated box corner reaches out",
     [](Object& o) {
         // The turned corner lies at about 1.414 on the x axis, and the circle reaches 1.3.
         // Unturned, the box would end at 1.
         o.SetLocalRotation(45);
         Box(o, {2, 2});
     },
     {1.6f, 0},
     0.3f,
     true},
    {"rotated box leaves its old corner",
     [](Object& o) {
         // The old corner (1, 1) is about 0.28 from the centre and would be hit. After the turn
         // the nearest edge is about 0.7 away.
         o.SetLocalRotation(45);
         Box(o, {2, 2});
     },
     {1.2f, 1.2f},
     0.3f,
     false},
    {"scaled box",
     [](Object& o) {
         // Half the width is 1.5 after scaling, and the circle reaches 1.45.
         o.SetLocalScale({3, 1, 1});
         Box(o, {1, 1});
     },
     {1.7f, 0},
     0.25f,
     true},
    {"sheared box is wide", ShearedBox, {1.2f, 0}, 0.01f, true},
    {"sheared box is flat", ShearedBox, {0, 0.9f}, 0.1f, false},
    {"circle in reach", [](Object& o) { Circle(o, 0.5f); }, {0.9f, 0}, 0.5f, true},
    {"circle out of reach", [](Object& o) { Circle(o, 0.5f); }, {1.1f, 0}, 0.5f, false},
    {"circle diagonal", [](Object& o) { Circle(o, 1.0f); }, {1.0f, 1.0f}, 0.4f, false},
    {"stretched circle is an ellipse along x",
     [](Object& o) {
         // The stretch gives half axes of 1 along x and 0.5 along y; the circle reaches 0.9.
         o.SetLocalScale({2, 1, 1});
         Circle(o, 0.5f);
     },
     {1.3f, 0},
     0.4f,
     true},
    {"stretched circle stays thin along y",
     [](Object& o) {
         // The circle comes down to y = 0.55, above the half axis of 0.5. Scaling the radius by
         // the larger factor in both directions would report a hit.
         o.SetLocalScale({2, 1, 1});
         Circle(o, 0.5f);
     },
     {0, 0.95f},
     0.4f,
     false},
    {"turned ellipse",
     [](Object& o) {
         // Scale applies before rotation, so the long half axis of 1 now points along y.
         o.SetLocalScale({2, 1, 1});
         o.SetLocalRotation(90);
         Circle(o, 0.5f);
     },
     {0, 1.3f},
     0.4f,
     true},
    {"turned ellipse is thin along x",
     [](Object& o) {
         o.SetLocalScale({2, 1, 1});
         o.SetLocalRotation(90);
         Circle(o, 0.5f);
     },
     {1.3f, 0},
     0.4f,
     false},
    {"polygon arm", LShape, {0.5f, 1.5f}, 0.05f, true},
    {"polygon notch is empty", LShape, {1.6f, 1.6f}, 0.5f, false},
    {"polygon notch edge in reach", LShape, {1.6f, 1.6f}, 0.65f, true},
    {"polygon moved with its object",
     [](Object& o) {
         // The shape now covers x from -5 to -3, so the place it would fill at the origin is
         // empty.
         o.SetLocalPosition({-5, 0, 0});
         LShape(o);
     },
     {0.5f, 0.5f},
     0.3f,
     false},
};

TEST(Physics2DTest, OverlapCircleTable) {
    for (const OverlapCase& c : kOverlapCases) {
        // A new world for each row keeps the colliders of earlier rows out of the query.
        World world;
        Object* root = Object::Create("Root");
        c.build(*root);
        EXPECT_EQ(!Physics2D::OverlapCircleAll(c.centre, c.radius).empty(), c.overlaps) << c.name;
    }
}

TEST(Physics2DTest, PointQueriesUseTheSameShapes) {
    World world;
    Object* turned = Object::Create("Turned");
    turned->SetLocalRotation(45);
    Box(*turned, {2, 2});
    Object* ellipse = Object::Create("Ellipse");
    ellipse->SetLocalPosition({10, 0, 0});
    ellipse->SetLocalScale({2, 1, 1});
    Circle(*ellipse, 0.5f);

    // The first point lies inside only the turned square, whose corner reaches 1.414. The second
    // would be inside an unturned one, but is about 1.27 from the centre across an edge that is 1
    // away.
    EXPECT_EQ(Physics2D::OverlapPoint({1.3f, 0}), turned->Get<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0}), ellipse->Get<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0.6f}), nullptr);
    EXPECT_TRUE(turned->Get<Collider2D>()->HitTest({0, 1.3f}));
}

class Physics2DSceneTest : public ::testing::Test {
protected:
    // Every object gets a circle of radius 1 at the origin, so a query there touches all of them
    // unless a filter removes some.
    Object* Add(const char* name, int layer, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        o->SetLayer(layer);
        Circle(*o, 1.0f);
        return o;
    }
    World world;
};

TEST_F(Physics2DSceneTest, LayerMaskSelectsLayers) {
    Add("Floor", 0);
    Add("Trash", 3);
    Add("Dirt", 5);
    Add("Top", 31);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, 1 << 3)), (std::vector<std::string>{"Trash"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, (1 << 0) | (1 << 5))),
              (std::vector<std::string>{"Floor", "Dirt"}));
    // Layer 31 uses the sign bit, so the shift is done unsigned and then cast to the mask's int
    // type.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f, static_cast<int>(1u << 31))),
              (std::vector<std::string>{"Top"}));
    // An empty mask selects nothing, while leaving the mask out selects all layers.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f, 0).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f).size(), 4u);
}

TEST_F(Physics2DSceneTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
    Object* disabled = Add("Disabled", 0);
    Object* hidden = Add("Hidden", 0);
    Object* parent = Object::Create("Parent");
    Add("UnderHiddenParent", 0, parent);
    Object* trigger = Add("Trigger", 0);
    // Being a trigger does not hide a collider from the queries.
    trigger->Get<Collider2D>()->isTrigger = true;

    disabled->Get<Collider2D>()->SetEnabled(false);
    hidden->SetActive(false);
    parent->SetActive(false);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), (std::vector<std::string>{"Trigger"}));

    disabled->Get<Collider2D>()->SetEnabled(true);
    // The child was never switched off itself, so its parent's state alone decides whether it is
    // found. Hidden remains inactive and stays out.
    parent->SetActive(true);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)),
              (std::vector<std::string>{"Disabled", "UnderHiddenParent", "Trigger"}));
}

TEST_F(Physics2DSceneTest, ResultsComeInHierarchyOrder) {
    Object* keeper = Object::Create("Keeper");
    Circle(*keeper, 1.0f);
    keeper->MarkPersistent();
    Object* room = Object::Create("Room");
    Object* first = Add("First", 0, room);
    Add("Second", 0, room);
    Object* third = Add("Third", 0, room);
    Add("Nested", 0, first);
    // Moving Third to the front makes hierarchy order differ from creation order. A parent comes
    // before its children, so Nested follows First and precedes Second.
    third->SetSiblingIndex(0);
    Object* two = Add("TwoColliders", 0);
    Box(*two, {1, 1});

    // Scenes first in hierarchy order (not creation order), an object's colliders in their order,
    // persistent objects last.
    const std::vector<Collider2D*> found = Physics2D::OverlapCircleAll({0, 0}, 0.5f);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Third", "First", "Nested", "Second", "TwoColliders",
                                                      "TwoColliders", "Keeper"}));
    ASSERT_EQ(found.size(), 7u);
    // Both entries carry the same name, so their types show that the circle, added first, comes
    // before the box.
    EXPECT_NE(dynamic_cast<CircleCollider2D*>(found[4]), nullptr);
    EXPECT_NE(dynamic_cast<BoxCollider2D*>(found[5]), nullptr);
    // The single query returns the first entry of the full list, so it depends on the same order.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f), found[0]);
}

TEST(Physics2DTest, LayersOutsideTheMaskRangeNeverMatch) {
    EXPECT_FALSE(Physics2D::LayerInMask(-1, Physics2D::kAllLayers));
    // A 32-bit mask has bits 0 to 31, and shifting by -1 or 32 would be undefined in C++, so such
    // layers must be turned away before any shift.
    EXPECT_FALSE(Physics2D::LayerInMask(32, Physics2D::kAllLayers));
    EXPECT_TRUE(Physics2D::LayerInMask(31, Physics2D::kAllLayers));
}

TEST(Physics2DTest, PolygonWithTooFewPointsIsNeverHitAndSaysSo) {
    World world;
    Object* o = Object::Create("Line");
    o->AddBehaviour<PolygonCollider2D>()->points = {{0, 0}, {1, 0}};
    // Capture starts before the step because the message is logged during it, and is read before
    // capture stops.
    Log::StartCapture();
    world.Step(1.0f / 60);
    EXPECT_TRUE(Log::Contains("PolygonCollider2D on 'Line' has 2 points"));
    Log::StopCapture();
    // The circle covers the whole line between the two points, yet there is no hit: fewer than
    // three points enclose no area.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.5f, 0}, 1.0f).empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), nullptr);
}

}  // namespace
}  // namespace engine
