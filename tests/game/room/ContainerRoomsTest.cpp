// The bathroom and the kitchen played with their real tables and art: the kinds of rows that room 1
// does not have, each played through once, and the bathroom's sponge that shares its name with a tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "tests/game/room/RoomTouch.h"

using namespace engine;

namespace {

using Room = RoomSession;

constexpr int kBathroom = 2;
constexpr int kKitchen = 3;

Object* AnchorObject(const std::string& anchor) {
    return Room::Find("ImageBG/Room" + std::to_string(RoomScene::selectedRoom) + "/" + anchor);
}

// Drags the item of that name onto an anchor and waits out its glide and hold.
void Place(Room& room, const std::string& name, const std::string& anchor) {
    Object* item = Room::ItemObject(name);
    ASSERT_NE(item, nullptr) << name;
    room.Drag(item, Room::AnchorPosition(anchor));
    room.Seconds(0.7f);
}

bool ToolsHome() { return CleaningTool::activeToolNo == 0; }

// A container tapped before everything it waits for is in: the error sound, and nothing changes.
void ExpectTapRefused(Room& room, Object* container, size_t reportsSoFar) {
    room.QuietSounds();
    room.Tap(container);
    room.Seconds(0.2f);
    EXPECT_TRUE(room.ErrorPlayed());
    EXPECT_FALSE(Room::ItemOf(container).bTaskCompleted);
    EXPECT_EQ(room.probe->reports.size(), reportsSoFar);
}

TEST(BathroomSponge, TheSpongeToolAndTheBathSpongeAreTwoThingsThatNeverStandInForEachOther) {
    Room room(kBathroom);
    ASSERT_TRUE(room.Ready());
    Object* tool = Room::Find("Tool03Mask/Sponge");
    Object* bathSponge = Room::ItemObject("Sponge");
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(bathSponge, nullptr);
    ASSERT_NE(tool->Get<CleaningTool>(), nullptr);
    EXPECT_EQ(bathSponge->Get<CleaningTool>(), nullptr);

    // The tool cleans both stains; the bath sponge is never taken for it.
    for (int stain = 0; stain < 2; ++stain) {
        Object* target = Room::ItemObject("Stain");
        ASSERT_NE(target, nullptr);
        room.Drag(tool, target->Position());
        ASSERT_TRUE(room.Until(ToolsHome, 5.0f));
        room.Seconds(1.0f);
    }
    EXPECT_EQ(Room::ItemObject("Stain"), nullptr);
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 0);
    EXPECT_TRUE(tool->Get<CleaningTool>()->bIskoriscen);
    EXPECT_EQ(tool->Parent()->Name(), "Tool03Mask");
    EXPECT_EQ(bathSponge->Parent()->Name().front(), 'A');  // still where it started

    // The bath sponge goes onto its dish like any item, with its own hint image there.
    Place(room, "Sponge", "E15");
    EXPECT_EQ(bathSponge->Parent(), AnchorObject("E15"));
    EXPECT_EQ(tool->Parent()->Name(), "Tool03Mask");
    const RoomScene& scene = *Room::Find("Main Camera")->Get<RoomScene>();
    const auto hint = std::find_if(scene.HintSprites.begin(), scene.HintSprites.end(),
                                   [](const auto& r) { return r && r->object().Name() == "HLP_Sponge"; });
    ASSERT_NE(hint, scene.HintSprites.end());
    EXPECT_EQ((*hint)->object().Parent()->Name(), "E15");
    EXPECT_EQ(room.probe->reports.size(), 3u);
}

// The washer's door waits for five clothes that stay in the drum, in sight, when it shuts.
TEST(BathroomWasher, TheDoorShutsOnlyOverAllFiveClothesAndLeavesThemVisibleInTheDrum) {
    Room room(kBathroom);
    ASSERT_TRUE(room.Ready());
    const std::vector<std::pair<std::string, std::string>> clothes = {
        {"Shorts", "E7"}, {"Sweater", "E8"}, {"Benkica", "E9"}, {"Sock1", "E10"}, {"Sock2", "E11"}};
    std::vector<Vec3> scales;
    for (const auto& [name, anchor] : clothes) scales.push_back(Room::ItemObject(name)->LocalScale());
    for (size_t i = 0; i + 1 < clothes.size(); ++i) Place(room, clothes[i].first, clothes[i].second);
    Object* door = Room::ItemObject("DoorWashingMachine_A");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(Room::ItemOf(door).ContainingItemsList, "Shorts;Sweater;Benkica;Sock1;");
    ExpectTapRefused(room, door, 4);

    Place(room, "Sock2", "E11");
    room.Tap(door);
    room.Seconds(0.8f);
    EXPECT_EQ(room.probe->reports.size(), 6u);
    EXPECT_EQ(Room::ItemObject("DoorWashingMachine_A"), nullptr);
    Object* shut = AnchorObject("E6");
    ASSERT_EQ(shut->ChildCount(), 1u);
    EXPECT_EQ(shut->Child(0)->Name(), "DoorWashingMachine_B");
    for (size_t i = 0; i < clothes.size(); ++i) {
        Object* anchor = AnchorObject(clothes[i].second);
        ASSERT_EQ(anchor->ChildCount(), 1u) << clothes[i].first;
        Object* placed = anchor->Child(0);
        EXPECT_EQ(placed->Name(), clothes[i].first);
        EXPECT_TRUE(placed->ActiveInHierarchy());
        EXPECT_TRUE(placed->Get<SpriteRenderer>()->Enabled());
        EXPECT_NEAR(placed->LocalScale().x, scales[i].x * 0.701f, 1e-3f) << clothes[i].first;
    }
}

// The cupboard waits for a mug that is moved and for two things recorded under their tidy looks.
TEST(KitchenCupboard, TheDoorWaitsForTheMugAndTheTwoReplacementsThenTakesThemAwayWithIt) {
    Room room(kKitchen);
    ASSERT_TRUE(room.Ready());
    Place(room, "Cup", "E1");
    Place(room, "Cup2_A", "E8");
    Object* door = Room::ItemObject("Door_A");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(Room::ItemOf(door).ContainingItemsList, "Cup;Cup2_B;");
    ExpectTapRefused(room, door, 2);

    Place(room, "Plate_A", "E9");
    EXPECT_EQ(Room::ItemOf(door).ContainingItemsList, "Cup;Cup2_B;Plate_B;");
    for (const char* inside : {"Cup", "Cup2_B", "Plate_B"}) EXPECT_NE(door->FindChild(inside), nullptr) << inside;
    room.Tap(door);
    room.Seconds(0.8f);
    EXPECT_EQ(room.probe->reports.size(), 4u);
    EXPECT_EQ(AnchorObject("E6")->Child(0)->Name(), "Door_B");
    for (const char* anchor : {"E1", "E8", "E9"}) EXPECT_EQ(AnchorObject(anchor)->ChildCount(), 0u) << anchor;
    EXPECT_EQ(Room::Find("Door_A"), nullptr);
}

TEST(KitchenBin, ARottenAppleMissesTheBinOnceThenGoesIn) {
    Room room(kKitchen);
    ASSERT_TRUE(room.Ready());
    Object* apple = Room::ItemObject("AppleBad");
    ASSERT_NE(apple, nullptr);
    const Vec3 start = apple->Position();
    room.QuietSounds();
    room.Drag(apple, Room::AnchorPosition("E2"));
    room.Seconds(0.4f);
    EXPECT_TRUE(room.ErrorPlayed());
    EXPECT_NEAR(Vec2::Distance(apple->Position().XY(), start.XY()), 0.0f, 1e-3f);

    room.Drag(apple, Room::AnchorPosition("Trash"));
    room.Seconds(1.0f);
    EXPECT_EQ(room.probe->reports.size(), 1u);
    EXPECT_NE(Room::ItemObject("AppleBad", 0), nullptr);  // the other one
    EXPECT_EQ(Room::ItemObject("AppleBad", 1), nullptr);
}

// Each cactus takes the other's pot when it is dropped there first; the other then takes the free one.
TEST(KitchenCacti, EitherCactusFillsEitherPot) {
    Room room(kKitchen);
    ASSERT_TRUE(room.Ready());
    Object* first = Room::ItemObject("Cactus", 0);
    Object* second = Room::ItemObject("Cactus", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const Item& firstItem = Room::ItemOf(first);
    const std::string firstEnd = firstItem.EndPosition->Name();
    const std::string otherEnd = firstEnd == "E2" ? "E3" : "E2";
    room.Drag(first, Room::AnchorPosition(otherEnd));
    room.Seconds(0.7f);
    EXPECT_EQ(first->Parent(), AnchorObject(otherEnd));
    EXPECT_EQ(firstItem.selectedAltPrefabName, "Cactus");
    room.Drag(second, Room::AnchorPosition(firstEnd));
    room.Seconds(0.7f);
    EXPECT_EQ(second->Parent(), AnchorObject(firstEnd));
    EXPECT_EQ(room.probe->reports.size(), 2u);
}

}  // namespace
