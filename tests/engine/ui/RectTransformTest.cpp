/*
 * Checks how anchors, pivot, size delta and anchored position turn into a local position and a
 * size, and how they are worked back from a moved object. The tests change rectangles through
 * setters, the object's own transform, re-parenting, loaded fields or animated properties, and
 * compare numbers without drawing anything. Results are mostly read straight after the change, so
 * the layout has to be current without a frame in between. World steps appear where a frame's
 * layout pass must leave the result alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClasses.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

// Compares each axis to within 0.001, which absorbs float rounding; the label tells apart the many
// checks that share this helper.
void ExpectVec(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Layout-only: the canvas fits a 1920 x 1080 screen, so the canvas rectangle is the design rectangle.
class RectTransformTest : public UiTest {
protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        StartWorld(0, 0);
        parent = AddRect("Parent", {400, 200});
    }
    RectTransform* parent = nullptr;
};

// One row of the table: the values to set, then the layout they must give. Size is the anchor span
// times the parent's size plus sizeDelta: stretched both ways with (-20, -40) gives 400 - 20 = 380
// by 200 - 40 = 160.
struct LayoutCase {
    const char* name;
    // Anchors and pivot are fractions, from the lower-left corner (0, 0) to the upper-right (1,
    // 1); the last two are in design pixels.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Where the pivot lands, seen from the parent's pivot. It is the point between the anchors
    // picked by the pivot, plus anchoredPosition. For anchors 0.25..0.75 with pivot (0, 1) that is
    // x = -200 + 0.25 * 400 = -100 and y = -100 + 0.75 * 200 = 50.
    Vec2 localPosition, size;
};

// The parent is 400 x 200 with its pivot in the centre: its rectangle spans (-200, -100) to (200, 100).
const LayoutCase kLayoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {100, 50}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {190, 80}, {100, 50}},
    {"stretched both ways", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}},
    {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {5, 0}, {0, 30}, {5, 0}, {400, 30}},
    {"anchor span with a corner pivot", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 1}, {0, 0}, {0, 0}, {-100, 50}, {200, 100}},
    {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.8f}, {30, -10}, {50, 50}, {30, -10}, {50, 50}},
};

TEST_F(RectTransformTest, LayoutTable) {
    for (const LayoutCase& c : kLayoutCases) {
        // The 10 x 10 start size matches no row, so a setter without effect shows up as a wrong
        // size.
        RectTransform* rect = AddRect(c.name, {10, 10}, {}, &parent->object());
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        ExpectVec(rect->object().LocalPosition().XY(), c.localPosition, c.name);
        ExpectVec(rect->Size(), c.size, c.name);
        const UiRect r = rect->Rect();
        // A rectangle is measured from its own pivot. The off-centre row, 50 x 50 with pivot (0.2,
        // 0.8), must start at (-10, -40).
        ExpectVec(r.Min(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y}, c.name);
    }
}

TEST_F(RectTransformTest, CornerOffsetsMoveOneCornerEach) {
    RectTransform* rect = AddRect("Panel", {0, 0}, {}, &parent->object());
    rect->SetAnchors({0, 0}, {1, 1});
    // An uneven pivot brings out mistakes in sharing a size change between the two sides, which a
    // centred one could hide. Here the pivot has to land at (-82, 18) in the parent: 0.3 * 360 to
    // the right of -190 and 0.7 * 140 above -80.
    rect->SetPivot({0.3f, 0.7f});
    rect->SetOffsetMin({10, 20});
    // Setting the upper corner must leave the lower one where it was, so both offsets are read
    // back only after this.
    rect->SetOffsetMax({-30, -40});
    ExpectVec(rect->OffsetMin(), {10, 20}, "offsetMin");
    ExpectVec(rect->OffsetMax(), {-30, -40}, "offsetMax");
    ExpectVec(rect->Size(), {360, 140}, "size");
    // The corners in the parent's space: the parent's corners moved by the offsets.
    const Vec2 local = rect->object().LocalPosition().XY();
    ExpectVec(local + rect->Rect().Min(), {-190, -80}, "lower-left");
    ExpectVec(local + rect->Rect().Max(), {170, 60}, "upper-right");

    // Both offsets zero: the panel fills its parent, whatever its pivot.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    ExpectVec(rect->Size(), {400, 200}, "filled size");
    ExpectVec(rect->object().LocalPosition().XY() + rect->Rect().Min(), {-200, -100}, "filled corner");
}

TEST_F(RectTransformTest, WorldPositionIsRightRightAfterASetter) {
    RectTransform* child = AddRect("Child", {50, 50}, {}, &parent->object());
    child->SetAnchors({1, 0}, {1, 0});
    // The lower-right corner of the parent is (200, -100); adding (-25, 25) gives the (175, -75)
    // used below. No step follows, so the world position has to be up to date as soon as the
    // setter returns.
    child->SetAnchoredPosition({-25, 25});
    // Parent centre is the canvas centre; the child's pivot sits 25 px inside the lower-right corner.
    const Vec2 expected = canvasObject->TransformPoint({175, -75});
    EXPECT_NEAR(child->object().Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(child->object().Position().y, expected.y, 1e-4f);

    // Moving the parent must reach the child's world position at once too: 175 + 100 = 275.
    parent->SetAnchoredPosition({100, 0});
    const Vec2 moved = canvasObject->TransformPoint({275, -75});
    EXPECT_NEAR(child->object().Position().x, moved.x, 1e-4f);
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildren) {
    RectTransform* child = AddRect("Child", {50, 50}, {-10, -10}, &parent->object());
    // Changing the anchors keeps the anchored position and moves the child: (-10, -10) now counts
    // from the corner at (200, 100), which gives (190, 90).
    child->SetAnchors({1, 1}, {1, 1});
    ExpectVec(child->object().LocalPosition().XY(), {190, 90}, "before");
    // The corner moves out to (300, 150) and the child goes with it, to (290, 140).
    parent->SetSizeDelta({600, 300});
    ExpectVec(child->object().LocalPosition().XY(), {290, 140}, "after");
    ExpectVec(child->AnchoredPosition(), {-10, -10}, "anchored position kept");
}

TEST_F(RectTransformTest, LocalMovesByOthersBecomeTheAnchoredPosition) {
    RectTransform* child = AddRect("Child", {50, 50}, {}, &parent->object());
    child->SetAnchors({1, 1}, {1, 1});
    // This goes to the object and not through the RectTransform, which has to work the anchored
    // position back from it: 150 - 200 = -50 and 50 - 100 = -50. Depth has no part in the layout
    // and must survive it.
    child->object().SetLocalPosition({150, 50, 3});
    ExpectVec(child->AnchoredPosition(), {-50, -50}, "read back");
    parent->SetSizeDelta({600, 300});
    // The adopted (-50, -50) is now applied to the corner at (300, 150). Without the adoption the
    // child would land on the corner itself.
    ExpectVec(child->object().LocalPosition().XY(), {250, 100}, "follows the corner");
    EXPECT_FLOAT_EQ(child->object().LocalPosition().z, 3.0f);
    // A frame's layout pass keeps what was adopted.
    world->Step(1.0f / 60);
    ExpectVec(child->object().LocalPosition().XY(), {250, 100}, "after a frame");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlace) {
    RectTransform* other = AddRect("Other", {100, 100}, {300, 200});
    RectTransform* child = AddRect("Child", {20, 20}, {40, 30}, &parent->object());
    const Vec3 before = child->object().Position();
    // True keeps the world place, so the anchored position has to change. The child sits at (40,
    // 30) on the canvas and the new parent at (300, 200), which leaves (-260, -170).
    child->object().SetParent(&other->object(), true);
    // A layout pass that still used the old (40, 30) would pull the child away here.
    world->Step(1.0f / 60);
    EXPECT_NEAR(child->object().Position().x, before.x, 1e-4f);
    EXPECT_NEAR(child->object().Position().y, before.y, 1e-4f);
    ExpectVec(child->AnchoredPosition(), {-260, -170}, "relative to the new parent");
}

// A tool carried by the tutorial's hand: re-parented, then put at the new parent's origin, which
// happens to be the same local numbers it had before.
TEST_F(RectTransformTest, MoveToTheOldLocalNumbersUnderANewParentIsStillAMove) {
    RectTransform* other = AddRect("Other", {100, 100}, {300, 200});
    // It also makes the two kinds of position differ: the centre of this rectangle lies at (23,
    // -40) from its pivot, so a child at local (0, 0) has the anchored position (-23, 40).
    other->SetPivot({0.27f, 0.9f});  // a hand whose fingertip is its origin, not its centre
    RectTransform* child = AddRect("Child", {20, 20}, {0, 0}, &parent->object());
    world->Step(1.0f / 60);
    const Vec3 oldLocal = child->object().LocalPosition();
    child->object().SetParent(&other->object(), true);
    // The re-parenting has just changed the local numbers, and this puts the earlier ones back.
    // Comparing only with the position from before the re-parenting would find no difference and
    // miss the move.
    child->object().SetLocalPosition(oldLocal);
    world->Step(1.0f / 60);
    // A layout pass places the child from its stored anchored position, so a value left over from
    // the old parent would show as a jump.
    child->SetSizeDelta({30, 30});  // any layout pass
    EXPECT_NEAR(Vec2::Distance(child->object().Position().XY(), other->object().TransformPoint(oldLocal.XY())), 0,
                1e-4f);
}

TEST_F(RectTransformTest, SceneFieldsArePlacedWhenTheTreeEntersTheWorld) {
    // Behaviours are created by class name below, which needs the classes registered first.
    RegisterUiClasses();
    // A scene loader fills the fields of a detached tree, then adds the tree to the world.
    auto root = std::make_shared<Object>("Loaded Canvas");
    root->AddBehaviour("Canvas");
    auto child = std::make_shared<Object>("Corner");
    Behaviour* rect = child->AddBehaviour("RectTransform");
    ASSERT_NE(rect, nullptr);
    root->AdoptChild(child);
    FieldRecorder fields;
    fields.Read(*rect, R"({"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [80, 80],
                          "anchoredPosition": [40, -40]})");
    EXPECT_TRUE(fields.errors.empty());
    // Until this call the tree has no world, and the fields were filled in without one. Entering
    // it must place the child: the canvas's upper-left corner is (-960, 540), and adding (40, -40)
    // gives (-920, 500).
    world->AddRoot(root);
    ExpectVec(child->LocalPosition().XY(), {-920, 500}, "in the canvas's upper-left corner");
}

TEST_F(RectTransformTest, AnimatedPropertiesMoveAndResize) {
    RectTransform* child = AddRect("Child", {50, 50}, {}, &parent->object());
    // The path names one component, so the other must keep its value: x stays 0 here and the
    // height stays 50 below.
    EXPECT_TRUE(child->SetAnimatedProperty("anchoredPosition.y", 12));
    EXPECT_TRUE(child->SetAnimatedProperty("sizeDelta.x", 70));
    ExpectVec(child->object().LocalPosition().XY(), {0, 12}, "moved");
    ExpectVec(child->Size(), {70, 50}, "resized");
    float v = 0;
    EXPECT_TRUE(child->GetAnimatedProperty("anchoredPosition.y", v));
    EXPECT_FLOAT_EQ(v, 12);
    // A property this class does not have is refused through the return value.
    EXPECT_FALSE(child->SetAnimatedProperty("color.a", 1));
}

TEST_F(RectTransformTest, WorldCornersAndHitsFollowRotationAndScale) {
    RectTransform* child = AddRect("Child", {100, 50}, {}, &parent->object());
    // A quarter turn makes the 100 x 50 rectangle cover x -25..25 and y -50..50, so (0, 45) comes
    // inside and (45, 0) falls outside, the reverse of the unrotated case.
    child->object().SetLocalRotation(90);
    const Vec2 inside = canvasObject->TransformPoint({0, 45});  // within the rotated rectangle only
    const Vec2 outside = canvasObject->TransformPoint({45, 0});
    EXPECT_TRUE(child->ContainsWorldPoint(inside));
    EXPECT_FALSE(child->ContainsWorldPoint(outside));
    // The bounds are an upright box around the turned rectangle, so width and height swap; the
    // factor turns design pixels into world units.
    const WorldRect box = child->WorldBounds();
    const float unit = canvas->WorldUnitsPerDesignPixel();
    EXPECT_NEAR(box.width, 50 * unit, 1e-4f);
    EXPECT_NEAR(box.height, 100 * unit, 1e-4f);
}

}  // namespace
}  // namespace engine::uitest
