/*
 * Checks how nested groups pass opacity, pointer blocking and interactability to what lies below
 * them. Opacity is read from rendered pixels, blocking from the pointer candidates the render
 * system collects, and interactability from a direct query on an object. In all three, a group
 * that ignores its parents cuts off the groups above it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

class GroupTest : public UiTest {
protected:
    void SetUp() override {
        StartWorld(960, 540);
        // Written before any test runs because AddImage loads the sprite by this name.
        assets.WriteSolidPng("Test/White", 8, 8, kWhite);
    }
    Image* AddImage(const std::string& name, Object* parent, Vec2 size = {200, 200}) {
        auto* image = AddRect(name, size, {}, parent)->object().AddBehaviour<Image>();
        image->SetSprite(Sprites::Load("Test/White"));
        return image;
    }
    // Candidates come in drawing order, so the last one is on top. Graphics that let the pointer
    // through are still listed, with blocked set.
    std::vector<PointerCandidate> Candidates() {
        std::vector<PointerCandidate> out;
        RenderSystem::CollectPointerCandidates(*world, out);
        return out;
    }
};

TEST_F(GroupTest, AlphaMultipliesIntoEveryGraphicBelow) {
    RectTransform* outer = AddRect("Outer", {400, 400});
    Group* outerGroup = outer->object().AddBehaviour<Group>();
    RectTransform* inner = AddRect("Inner", {400, 400}, {}, &outer->object());
    Group* innerGroup = inner->object().AddBehaviour<Group>();
    AddImage("Picture", &inner->object());

    outerGroup->SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(AtDesign(0, 0), {128, 128, 128})) << AtDesign(0, 0);

    // The two alphas multiply: 0.5 * 0.5 leaves a quarter of white, about 64.
    innerGroup->SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(AtDesign(0, 0), {64, 64, 64})) << AtDesign(0, 0);

    // Now the inner group's 0.5 counts alone, which brings the pixel back to 128.
    innerGroup->SetIgnoreParentGroups(true);
    Draw();
    EXPECT_TRUE(Near(AtDesign(0, 0), {128, 128, 128})) << AtDesign(0, 0);

    // The outer alpha is zero while the inner group still ignores it; once the next line
    // reconnects them, the product is zero and nothing is drawn.
    EXPECT_TRUE(outerGroup->SetAnimatedProperty("alpha", 0));
    innerGroup->SetIgnoreParentGroups(false);
    Draw();
    EXPECT_EQ(AtDesign(0, 0), kBackground);

    // A disabled group changes nothing.
    outerGroup->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(AtDesign(0, 0), {128, 128, 128})) << AtDesign(0, 0);
}

TEST_F(GroupTest, BlocksRaycastsFalseLetsThePointerThroughItsGraphics) {
    RectTransform* blocker = AddRect("BlockAll", {1920, 1080});
    Group* group = blocker->object().AddBehaviour<Group>();
    Image* cover = blocker->object().AddBehaviour<Image>();
    cover->SetColor({0, 0, 0, 0});
    Image* below = AddImage("Below", canvasObject);
    // Created after the blocker, the image would be drawn over it; moving it to the front of the
    // sibling list puts it underneath, at candidate 0.
    below->object().SetSiblingIndex(0);

    std::vector<PointerCandidate> candidates = Candidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[1].target, cover);
    EXPECT_FALSE(candidates[1].blocked) << "an invisible blocker still takes touches";

    group->SetBlocksRaycasts(false);
    candidates = Candidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_TRUE(candidates[1].blocked);
    EXPECT_FALSE(candidates[0].blocked);

    // A group that ignores its parents takes its own setting again.
    RectTransform* island = AddRect("Island", {10, 10}, {}, &blocker->object());
    // The new group blocks raycasts by default, so cutting off the parent's false setting is
    // enough to make its image take touches again.
    island->object().AddBehaviour<Group>()->SetIgnoreParentGroups(true);
    Image* islandImage = island->object().AddBehaviour<Image>();
    candidates = Candidates();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[2].target, islandImage);
    EXPECT_FALSE(candidates[2].blocked);
}

// The answer is found by going up from the leaf: an enabled group that is not interactable makes
// it false, and one that ignores its parents ends the search after its own setting is counted.
TEST_F(GroupTest, InteractableIsDecidedByEveryGroupUpToOneThatIgnoresItsParents) {
    RectTransform* top = AddRect("Top", {10, 10});
    Group* topGroup = top->object().AddBehaviour<Group>();
    RectTransform* middle = AddRect("Middle", {10, 10}, {}, &top->object());
    Group* middleGroup = middle->object().AddBehaviour<Group>();
    RectTransform* leaf = AddRect("Leaf", {10, 10}, {}, &middle->object());

    EXPECT_TRUE(Group::InteractableAt(leaf->object()));
    topGroup->SetInteractable(false);
    EXPECT_FALSE(Group::InteractableAt(leaf->object()));
    // The search now ends at the middle group, which is interactable, so the top group's false is
    // not reached.
    middleGroup->SetIgnoreParentGroups(true);
    EXPECT_TRUE(Group::InteractableAt(leaf->object()));
    middleGroup->SetInteractable(false);
    EXPECT_FALSE(Group::InteractableAt(leaf->object()));
    // Disabling the middle group removes both its own false and its cut-off, so the search goes on
    // to the top group, which is still false.
    middleGroup->SetEnabled(false);
    EXPECT_FALSE(Group::InteractableAt(leaf->object())) << "the top group counts again";
    topGroup->SetInteractable(true);
    EXPECT_TRUE(Group::InteractableAt(leaf->object()));
}

}  // namespace
}  // namespace engine::uitest
