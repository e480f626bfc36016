#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchTarget.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemActions.h"
#include "game/navigation/MenuManager.h"
#include "game/room/CleaningTool.h"
#include "game/room/Item.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "game/state/PlayMode.h"
#include "tests/game/room/RoomTouch.h"

using namespace engine;

namespace {

using Room = RoomSession;

SpriteRenderer& RendererOf(Object* o) { return *o->Get<SpriteRenderer>(); }
bool ColliderOn(Object* o) { return o->Get<Collider2D>()->Enabled(); }

// ---- Dragging and dropping -------------------------------------------------------------------

TEST(ItemDrop, ACorrectDropGlidesOntoTheEndAnchorAndStaysThereInert) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    Item& item = Room::ItemOf(candle);
    const Vec3 end = Room::AnchorPosition("E8");
    room.QuietSounds();
    const Vec2 finger = room.HoldOn(candle, end + Vec3{0.6f, -0.5f, 0});
    EXPECT_TRUE(room.ClickPlayed());
    EXPECT_EQ(RendererOf(candle).sortingLayerName, "MOVE");
    EXPECT_EQ(RendererOf(candle).sortingOrder, 10);
    room.Release(finger);
    EXPECT_TRUE(item.bTaskCompleted);
    EXPECT_TRUE(RoomScene::bTaskAnim);
    EXPECT_TRUE(Item::bCleaning);
    EXPECT_FALSE(room.ErrorPlayed());

    room.Seconds(0.5f);
    EXPECT_EQ(candle->Parent()->Name(), "E8");
    EXPECT_EQ(candle->LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(candle->Rotation(), 0.01f);
    EXPECT_EQ(RendererOf(candle).sortingLayerName, "Default");
    EXPECT_EQ(RendererOf(candle).sortingOrder, item.sortingOrder);
    EXPECT_FALSE(ColliderOn(candle));
    EXPECT_FALSE(item.Enabled());
    ASSERT_EQ(room.probe->reports.size(), 1u);
    EXPECT_EQ(room.probe->CountAt(end), 1);
    EXPECT_TRUE(Item::bCleaning);  // held half a second after the report
    room.Seconds(0.5f);
    EXPECT_FALSE(Item::bCleaning);
    EXPECT_EQ(room.probe->reports.size(), 1u);
}

Object* PlusOne() { return Room::Find("Canvas")->FindChild("PlusOne"); }

// The landing: a "+1" rises from the spot and fades away, and the landing sounds under the chime.
TEST(ItemDrop, ALandingRaisesAPlusOneFromTheSpotThatFadesAway) {
    Room room;
    ASSERT_TRUE(room.Ready());
    const Vec3 end = Room::AnchorPosition("E8");
    room.Drag(Room::ItemObject("Candle"), end);
    ASSERT_TRUE(room.Until([&] { return !room.probe->reports.empty(); }));
    Object* label = PlusOne();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Get<Text>()->GetText(), "+1");
    EXPECT_LT(Vec2::Distance(label->Position().XY(), end.XY()), 0.1f);
    EXPECT_TRUE(SoundManager::Instance()->landing->IsPlaying());
    room.Seconds(0.5f);
    EXPECT_GT(label->Position().y, end.y + 0.5f);
    EXPECT_LT(label->Get<Text>()->GetColor().a, 1.0f);
    room.Seconds(0.4f);
    EXPECT_EQ(PlusOne(), nullptr);
}

// Reduced motion keeps the room still around the same job: no squash, no ring, no shake.
TEST(ItemDrop, WithReducedMotionItemsLandAndGoBackStill) {
    Room room;
    ASSERT_TRUE(room.Ready());
    PlayMode::Override(PlayChoice::ReducedMotion, true);
    Object* pillow = Room::ItemObject("Pillow_A");
    const Vec3 scale = pillow->LocalScale();
    Object* candle = Room::ItemObject("Candle");
    const float turn = candle->LocalRotation();
    Object* anchor = Room::Find("ImageBG/Room1/E2");
    float shook = 0;
    bool squashed = false, ringed = false;
    const auto watch = [&] {
        for (int i = 0; i < 36; ++i) {
            room.Step();
            shook = std::max(shook, std::abs(candle->LocalRotation() - turn));
            squashed = squashed || (anchor->ChildCount() > 0 && anchor->Child(0)->LocalScale() != scale);
            ringed = ringed || Room::Find("RoomFx/Ring")->Get<ParticleSystem>()->ParticleCount() > 0;
        }
    };
    room.Drag(candle, candle->Position() + Vec3{0, 1.5f, 0});  // nowhere it belongs
    room.Seconds(0.15f);
    // The refusal is still heard: its wobble comes just after the error's bonk.
    EXPECT_TRUE(SoundManager::Instance()->refused->IsPlaying());
    watch();
    room.Drag(pillow, Room::AnchorPosition("E2"));
    ASSERT_TRUE(room.Until([&] { return PlusOne() != nullptr; }));
    const Vec3 plusOneAt = PlusOne()->Position();
    watch();
    // The "+1" fades where it appeared, without rising.
    ASSERT_TRUE(PlusOne());
    EXPECT_EQ(PlusOne()->Position(), plusOneAt);
    EXPECT_EQ(shook, 0.0f);
    EXPECT_FALSE(squashed);
    EXPECT_FALSE(ringed);
    EXPECT_EQ(room.probe->reports.size(), 1u);  // the job itself is the same
}

TEST(ItemDrop, AReplacedItemGivesWayToItsBVersionOnTheEndAnchor) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* pillow = Room::ItemObject("Pillow_A");
    const Vec3 scale = pillow->LocalScale();
    room.Drag(pillow, Room::AnchorPosition("E2"));
    room.Seconds(0.6f);
    EXPECT_EQ(Room::ItemObject("Pillow_A"), nullptr);
    Object* anchor = Room::Find("ImageBG/Room1/E2");
    ASSERT_EQ(anchor->ChildCount(), 1u);
    Object* pillowB = anchor->Child(0);
    EXPECT_EQ(pillowB->Name(), "Pillow_B");
    EXPECT_NE(pillowB->LocalScale(), scale);  // it lands with a squash and a ring of sparkles
    EXPECT_GT(Room::Find("RoomFx/Ring")->Get<ParticleSystem>()->ParticleCount(), 0);
    room.Seconds(0.3f);
    EXPECT_EQ(pillowB->LocalScale(), scale);  // and settles on the placed scale
    EXPECT_FALSE(ColliderOn(pillowB));
    EXPECT_FALSE(pillowB->Get<Item>()->Enabled());
    EXPECT_FALSE(Item::bCleaning);  // the replaced item takes its flag with it
    EXPECT_EQ(room.probe->CountAt(anchor->Position()), 1);
    EXPECT_EQ(room.probe->reports.size(), 1u);
}

// Dropped at the snap radius the item is refused: the distance must be less. A hair inside, it snaps.
class ItemAtTheSnapRadius : public ::testing::TestWithParam<bool> {};

TEST_P(ItemAtTheSnapRadius, IsAcceptedOnlyInsideIt) {
    const bool inside = GetParam();
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    Item& item = Room::ItemOf(candle);
    const Vec3 end = Room::AnchorPosition("E8");
    const Vec2 finger = room.HoldOn(candle, end + Vec3{1.13f, 0, 0});
    const float distance = Vec3::Distance(candle->Position(), end);
    ASSERT_NEAR(distance, 1.13f, 0.01f);
    item.SnapItemOffset = inside ? std::nextafter(distance, 2.0f) : distance;
    room.QuietSounds();
    const float turn = candle->LocalRotation();
    room.Release(finger);
    EXPECT_EQ(room.ErrorPlayed(), !inside);
    float shook = 0;
    for (int i = 0; i < 36; ++i) {
        room.Step();
        shook = std::max(shook, std::abs(candle->LocalRotation() - turn));
    }
    EXPECT_EQ(room.probe->reports.size(), inside ? 1u : 0u);
    if (inside) return;
    EXPECT_GT(shook, 3.0f);  // a refused drop shakes its head on the way back
    EXPECT_EQ(candle->LocalRotation(), turn);
    EXPECT_EQ(candle->Position(), item.StartPosition);
    EXPECT_EQ(RendererOf(candle).sortingLayerName, "Default");
    EXPECT_FALSE(item.bMovingBack);
    room.Drag(candle, end);  // refused drops change nothing: it can be tried again at once
    room.Seconds(0.6f);
    EXPECT_EQ(room.probe->reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Drop, ItemAtTheSnapRadius, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "AHairInside" : "ExactlyAtIt"; });

TEST(ItemDrop, ADraggedItemStaysRightOfAndBelowTheBorderButMayLeaveRightwardsAndGlidesBack) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    Item& item = Room::ItemOf(candle);
    Vec2 finger = room.Hold(Room::ScreenOf(candle), {-400, -400});
    EXPECT_FLOAT_EQ(candle->Position().x, Item::LeftBorder);
    EXPECT_FLOAT_EQ(candle->Position().y, Item::TopBorder);
    finger = finger + Vec2{2600, 1500};
    room.MoveTo(finger);  // off the screen's right and bottom edges
    const Vec2 seen = Room::ScreenOf(candle);
    EXPECT_GT(seen.x, 1920.0f);
    EXPECT_GT(seen.y, 1080.0f);
    room.QuietSounds();
    room.Release(finger);
    EXPECT_TRUE(room.ErrorPlayed());
    EXPECT_TRUE(item.bMovingBack);
    room.Seconds(0.5f);
    EXPECT_EQ(candle->Position(), item.StartPosition);
    EXPECT_TRUE(room.probe->reports.empty());
}

// A frame's events reach the item one by one, while the pointer's state already holds the last of
// them: each drag places the item where its own event says the finger is.
TEST(ItemDrop, EachDragPlacesTheItemWhereItsEventSaysTheFingerIs) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    const Vec2 at = Room::TouchPoint(candle);
    const Vec2 finger = room.Hold(at, at + Vec2{200, 100});
    const Vec2 held = Room::ScreenOf(candle);
    PointerEvent drag;
    drag.position = finger + Vec2{60, 40};
    drag.dragging = true;
    Room::ItemOf(candle).OnDrag(drag);
    EXPECT_NEAR(Room::ScreenOf(candle).x, held.x + 60, 0.5f);
    EXPECT_NEAR(Room::ScreenOf(candle).y, held.y + 40, 0.5f);
    room.Release(drag.position);
}

TEST(ItemDrop, TheLastTaskOfTheRoomRaisesThePauseBeforeItIsReported) {
    Room room;
    ASSERT_TRUE(room.Ready());
    GameData::CompletedTasks = GameData::TotalTasks - 1;
    room.Drag(Room::ItemObject("Candle"), Room::AnchorPosition("E8"));
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(room.probe->reports.empty());
    room.Seconds(0.5f);
    ASSERT_EQ(room.probe->reports.size(), 1u);
    EXPECT_TRUE(room.probe->reports[0].paused);
}

TEST(ItemDrop, WhenTimeRunsOutDuringADragTheItemGlidesBack) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    Item& item = Room::ItemOf(candle);
    const Vec2 finger = room.HoldOn(candle, Room::AnchorPosition("E8"));
    GameData::bOutOfTime = true;
    room.Seconds(0.5f);
    EXPECT_FALSE(item.bDrag);
    EXPECT_EQ(candle->Position(), item.StartPosition);
    room.Release(finger);
    room.Seconds(0.5f);
    EXPECT_EQ(candle->Position(), item.StartPosition);
    EXPECT_TRUE(room.probe->reports.empty());
}

// Two interchangeable items, each with the other's anchor as its alternative, and one to spare.
const char* const kSwapRoom =
    "Candle,move,A24,E8,35,35,0,0.01,1,,,,,E12,Candle\n"
    "Rocket,move,A29,E12,35,35,90,90,1,,,,,E8,Rocket\n"
    "PalmTree,move,A10,E6,45,45,0,-999,1,,,,,,\n";

struct SwapCase {
    const char* name;
    const char* candleTo;
    const char* rocketTo;
};

class SwapPair : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapPair, FillsBothAnchorsInEitherOrder) {
    const SwapCase c = GetParam();
    Room room(kSwapRoom);
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    Object* rocket = Room::ItemObject("Rocket");
    room.Drag(candle, Room::AnchorPosition(c.candleTo));
    room.Seconds(0.6f);
    EXPECT_EQ(candle->Parent()->Name(), c.candleTo);
    // The anchor the candle took is taken for the rocket too.
    room.QuietSounds();
    room.Drag(rocket, Room::AnchorPosition(c.candleTo));
    EXPECT_TRUE(room.ErrorPlayed());
    room.Seconds(0.5f);
    room.Drag(rocket, Room::AnchorPosition(c.rocketTo));
    room.Seconds(0.6f);
    EXPECT_EQ(rocket->Parent()->Name(), c.rocketTo);
    EXPECT_FLOAT_EQ(rocket->Rotation(), 90);
    EXPECT_EQ(room.probe->reports.size(), 2u);
    EXPECT_EQ(room.probe->CountAt(Room::AnchorPosition("E8")), 1);
    EXPECT_EQ(room.probe->CountAt(Room::AnchorPosition("E12")), 1);
}

INSTANTIATE_TEST_SUITE_P(Drop, SwapPair,
                         ::testing::Values(SwapCase{"EachOnItsOwn", "E8", "E12"},
                                           SwapCase{"EachOnTheOthers", "E12", "E8"}),
                         [](const auto& p) { return p.param.name; });

TEST(ItemDrop, AnAlternativeAnchorShowsTheReplacementNamedForIt) {
    Room room(
        "Pillow_A,moveAndChangeSprite,A18,E2,35,35,0,0.01,1,,,,,E15,Knob_B\n"
        "Candle,move,A24,E15,35,35,0,0.01,1,,,,,E2,Candle\n");
    ASSERT_TRUE(room.Ready());
    room.Drag(Room::ItemObject("Pillow_A"), Room::AnchorPosition("E15"));
    room.Seconds(0.6f);
    Object* anchor = Room::Find("ImageBG/Room1/E15");
    ASSERT_EQ(anchor->ChildCount(), 1u);
    EXPECT_EQ(anchor->Child(0)->Name(), "Knob_B");
    EXPECT_EQ(room.probe->reports.size(), 1u);
}

// The room check refuses such a table, so the room is never entered with an item it could not finish.
TEST(ItemDrop, AnItemWhoseHolderIsMissingKeepsItsRoomFromBeingPlayed) {
    Log::StartCapture();
    Room room(
        "Candle,move,A24,E8,35,35,0,0.01,1,,Wardrobe,,,E12,Candle\n"
        "Rocket,move,A29,E12,35,35,90,90,1,,,,,E8,Rocket\n"
        "PalmTree,move,A10,E6,45,45,0,-999,1,,,,,,\n");
    const std::vector<std::string> lines = Log::StopCapture();
    EXPECT_FALSE(room.Ready());
    EXPECT_EQ(Room::ItemObject("Candle"), nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "warning: rooms/Room1.csv: row 1 (Candle): field 'ITEM_HOLDER': 'Wardrobe' names no row of "
                         "the room"),
              1);
}

const char* const kTrashRoom =
    "Candle,dispose,A24,,35,35,0,0.01,1,,,,,,\n"
    "PalmTree,move,A10,E6,45,45,0,-999,1,,,,,,\n";

TEST(ItemTrash, AMissPlaysTheErrorAndReturnsTheItem) {
    Room room(kTrashRoom);
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    room.QuietSounds();
    room.Drag(candle, Room::AnchorPosition("E6"));
    EXPECT_TRUE(room.ErrorPlayed());
    room.Seconds(0.5f);
    EXPECT_EQ(candle->Position(), Room::ItemOf(candle).StartPosition);
    EXPECT_TRUE(room.probe->reports.empty());
}

TEST(ItemTrash, AHitFadesTheItemOutAndCountsOneTaskEvenIfItIsGrabbedAgainMidFade) {
    Room room(kTrashRoom);
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    const Vec3 trash = Room::AnchorPosition("Trash");
    room.Drag(candle, trash);
    EXPECT_FALSE(ColliderOn(candle));
    // A second drag during the fade finds nothing to hold.
    const Vec3 dropped = candle->Position();
    room.Drag(Room::ScreenOf(candle), Room::ScreenOf(trash + Vec3{0, 0.3f, 0}));
    EXPECT_EQ(candle->Position(), dropped);
    room.Seconds(0.35f);
    EXPECT_LE(RendererOf(candle).color.a, 0.0f);
    ASSERT_EQ(room.probe->reports.size(), 1u);
    EXPECT_EQ(room.probe->CountAt(dropped), 1);
    room.Seconds(0.6f);
    EXPECT_EQ(Room::Find("Candle"), nullptr);
    EXPECT_EQ(room.probe->reports.size(), 1u);
}

// ---- Guards ----------------------------------------------------------------------------------

struct GuardCase {
    const char* name;
    std::function<void(bool)> set;
};

class ItemsIgnoreTouches : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ItemsIgnoreTouches, UntilTheStateIsOver) {
    const GuardCase& c = GetParam();
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* picture = Room::ItemObject("Picture1");
    Object* candle = Room::ItemObject("Candle");
    const Vec3 candleStart = candle->Position();
    c.set(true);
    room.QuietSounds();
    room.Tap(picture);
    room.Drag(candle, candleStart + Vec3{1, -1, 0});
    EXPECT_FALSE(Room::ItemOf(picture).bRotated);
    EXPECT_EQ(candle->Position(), candleStart);
    EXPECT_FALSE(room.ClickPlayed());
    c.set(false);
    room.Tap(picture);
    EXPECT_TRUE(Room::ItemOf(picture).bRotated);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, ItemsIgnoreTouches,
    ::testing::Values(GuardCase{"Paused", [](bool on) { RoomScene::bPause = on; }},
                      GuardCase{"ToolOut", [](bool on) { CleaningTool::activeToolNo = on ? 2 : 0; }},
                      GuardCase{"PopupOpen", [](bool on) { MenuManager::activeMenu = on ? "PopUpPause" : ""; }},
                      GuardCase{"OutOfTime", [](bool on) { GameData::bOutOfTime = on; }}),
    [](const auto& p) { return p.param.name; });

// ---- Taps: turning, changing, erasing ----------------------------------------------------------

TEST(ItemTap, ARotateItemIgnoresDragsAndTurnsOnceOnTheFirstTap) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* picture = Room::ItemObject("Picture1");
    const Vec3 place = picture->Position();
    room.QuietSounds();
    room.Drag(picture, place + Vec3{2, 0, 0});
    EXPECT_TRUE(room.ClickPlayed());
    EXPECT_EQ(picture->Position(), place);
    EXPECT_FLOAT_EQ(picture->Rotation(), -25);

    room.Tap(picture);
    room.Tap(picture);  // during the turn
    room.Seconds(0.5f);
    EXPECT_NEAR(picture->Rotation(), 0.01f, 1e-4f);
    EXPECT_FALSE(ColliderOn(picture));
    EXPECT_FALSE(Room::ItemOf(picture).Enabled());
    room.QuietSounds();
    room.Tap(picture);
    EXPECT_FALSE(room.ClickPlayed());
    room.Seconds(0.5f);
    ASSERT_EQ(room.probe->reports.size(), 1u);
    EXPECT_EQ(room.probe->CountAt(place), 1);
}

// A finger that lands just beside a small picture still does its job: every item a finger works
// gets a touch area of 48 dp on a phone; dirt, which only a tool cleans, keeps its picture's box.
TEST(ItemTap, ASmallItemTakesATapJustBesideItsPicture) {
    Room room(6);  // the playroom: small things to straighten on its walls
    ASSERT_TRUE(room.Ready());
    const float least = TouchTarget::MinimumDesignPixels() *
                        Canvas::RootCanvasOf(*Room::ItemObject("Note"))->WorldUnitsPerDesignPixel();
    Object* tapped = nullptr;
    Vec3 nearMiss;
    for (Item* item : World::Current().FindBehaviours<Item>()) {
        auto* box = item->object().Get<BoxCollider2D>();
        if (!box || !box->Enabled()) continue;
        const bool finger = ItemActions::Of(item->itemActionType).TouchedByFinger();
        EXPECT_FLOAT_EQ(box->touchMinimum, finger ? least : 0.0f) << item->object().Name();
        if (tapped || item->itemActionType != ItemActionType::rotate) continue;
        // Just past the picture's shorter side, where no other thing's picture lies.
        const std::vector<Vec2> corners = box->WorldCorners();
        const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
        const bool narrow = across.Length() < up.Length();
        const Vec2 side = narrow ? across : up;
        if (side.Length() >= least) continue;
        const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        const Vec2 point = centre + side * (0.5f + 0.1f * least / side.Length());
        if (!Physics2D::OverlapPointAll(point).empty()) continue;
        tapped = &item->object();
        nearMiss = {point, 0};
    }
    ASSERT_NE(tapped, nullptr) << "no small rotate item with a free spot beside it";
    const float start = tapped->Rotation();
    room.Press(Room::ScreenOf(nearMiss));
    room.Release(Room::ScreenOf(nearMiss));
    room.Seconds(1.0f);
    EXPECT_NE(tapped->Rotation(), start) << tapped->Name();
    EXPECT_EQ(room.probe->reports.size(), 1u);

    // A window turned 4:3 shrinks the design pixel in the world; the touch areas follow it.
    Screen::SetSize(1440, 1080);
    room.Step();
    room.Step();
    Object* other = nullptr;
    for (Item* item : World::Current().FindBehaviours<Item>()) {
        const auto* box = item->object().Get<BoxCollider2D>();
        if (!other && box && box->Enabled() && ItemActions::Of(item->itemActionType).TouchedByFinger())
            other = &item->object();
    }
    ASSERT_NE(other, nullptr);
    const float unit = Canvas::RootCanvasOf(*other)->WorldUnitsPerDesignPixel();
    EXPECT_LT(unit * TouchTarget::MinimumDesignPixels(), least);
    EXPECT_FLOAT_EQ(other->Get<BoxCollider2D>()->touchMinimum, TouchTarget::MinimumDesignPixels() * unit);
    Screen::SetSize(1920, 1080);
}

// A changeSprite container standing in for room 2's washing machine: five clothes go into it.
const char* const kWasherRoom =
    "Blanket_A,changeSprite,A23,E7,35,35,0,0.01,1,,,,Shorts;Sweater;Benkica;Sock1;Sock2,,\n"
    "Sweater,move,A17,E1,35,35,0,-999,0.6,,Blanket_A,true,,,\n"
    "Benkica,move,A20,E4,39,39,0,-999,0.7,,Blanket_A,true,,,\n"
    "Sock2,move,A26,E10,35,35,0,-999,0.7,,Blanket_A,true,,,\n"
    "Sock1,move,A27,E11,45,45,0,-999,0.7,,Blanket_A,true,,,\n"
    "Shorts,move,A19,E3,35,35,0,-999,0.7,,Blanket_A,true,,,\n"
    "PalmTree,move,A10,E6,45,45,0,-999,1,,,,,,\n";

struct Member {
    const char* name;
    const char* anchor;
};
const Member kClothes[] = {{"Sweater", "E1"}, {"Benkica", "E4"}, {"Sock2", "E10"}, {"Sock1", "E11"}, {"Shorts", "E3"}};

void PutAway(Room& room, const Member& m) {
    room.Drag(Room::ItemObject(m.name), Room::AnchorPosition(m.anchor));
    room.Seconds(0.6f);
}

TEST(ItemTap, AChangeSpriteContainerRefusesFourOfItsFiveAndChangesWithAllFive) {
    Room room(kWasherRoom);
    ASSERT_TRUE(room.Ready());
    Object* washer = Room::ItemObject("Blanket_A");
    for (int i = 0; i < 4; ++i) PutAway(room, kClothes[i]);
    EXPECT_EQ(Room::ItemOf(washer).ContainingItemsList, "Sweater;Benkica;Sock2;Sock1;");
    room.QuietSounds();
    room.Tap(washer);
    EXPECT_TRUE(room.ErrorPlayed());
    EXPECT_EQ(Room::Find("ImageBG/Room1/E7")->ChildCount(), 0u);

    PutAway(room, kClothes[4]);
    room.Tap(washer);
    Object* anchor = Room::Find("ImageBG/Room1/E7");
    ASSERT_EQ(anchor->ChildCount(), 1u);
    EXPECT_EQ(anchor->Child(0)->Name(), "Blanket_B");
    EXPECT_FALSE(ColliderOn(anchor->Child(0)));
    EXPECT_FALSE(RendererOf(washer).Enabled());
    EXPECT_EQ(room.probe->reports.size(), 6u);
    EXPECT_EQ(room.probe->CountAt(washer->Position()), 1);
    room.Seconds(0.6f);  // the old item goes with the clothes it held
    EXPECT_EQ(Room::Find("Blanket_A"), nullptr);
    EXPECT_EQ(Room::Find("Sweater"), nullptr);
    EXPECT_EQ(room.probe->reports.size(), 6u);
}

struct RecordCase {
    const char* name;
    const char* dependents;
    const char* recorded;
    bool changes;
};

class ChangeSpriteRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ChangeSpriteRecords, CountANameFollowedBySemicolonAnywhere) {
    const RecordCase c = GetParam();
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* blanket = Room::ItemObject("Blanket_A");
    Room::ItemOf(blanket).DepnedentItemsList = c.dependents;
    Room::ItemOf(blanket).ContainingItemsList = c.recorded;
    room.QuietSounds();
    room.Tap(blanket);
    EXPECT_EQ(room.ErrorPlayed(), !c.changes);
    EXPECT_EQ(room.probe->reports.size(), c.changes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(ItemTap, ChangeSpriteRecords,
                         ::testing::Values(RecordCase{"Recorded", "Sock1", "Sock1;", true},
                                           RecordCase{"TailOfALongerName", "Sock1", "BigSock1;", true},
                                           RecordCase{"AnyOrder", "Sock1;Shorts", "Shorts;Sock1;", true},
                                           RecordCase{"OnlyTheStartOfAName", "Sock1", "Sock10;", false},
                                           RecordCase{"WithoutItsSemicolon", "Sock1", "Sock1", false}),
                         [](const auto& p) { return p.param.name; });

TEST(ItemTap, TheDrawerFadesWithTheClothesPutInItAndTheyDoNotCountAgain) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* drawer = Room::ItemObject("Drawer");
    for (int i = 0; i < 4; ++i) PutAway(room, kClothes[i]);
    room.QuietSounds();
    room.Tap(drawer);
    EXPECT_TRUE(room.ErrorPlayed());
    EXPECT_FALSE(Room::ItemOf(drawer).bTaskCompleted);

    PutAway(room, kClothes[4]);
    EXPECT_EQ(drawer->ChildCount(), 5u);
    EXPECT_EQ(room.probe->reports.size(), 5u);
    room.Tap(drawer);
    EXPECT_FALSE(ColliderOn(drawer));
    room.Seconds(0.5f);
    const float alpha = RendererOf(drawer).color.a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);
    for (const auto& cloth : drawer->Children())
        EXPECT_FLOAT_EQ(RendererOf(cloth.get()).color.a, alpha) << cloth->Name();
    ASSERT_TRUE(room.Until([&] { return room.probe->reports.size() == 6u; }));
    EXPECT_EQ(room.probe->CountAt(drawer->Position()), 1);
    EXPECT_EQ(drawer->ChildCount(), 5u);  // gone only half a second after the report
    room.Seconds(0.6f);
    EXPECT_EQ(Room::Find("Drawer"), nullptr);
    EXPECT_EQ(Room::Find("Shorts"), nullptr);
    EXPECT_EQ(room.probe->reports.size(), 6u);
}

// ---- Tutorial mode ---------------------------------------------------------------------------

struct ItemsInTutorialMode : ::testing::Test {
    Room room;
    void SetUp() override {
        ASSERT_TRUE(room.Ready());
        Tutorial::bTutorial = true;
        GameData::TutorialShown = 0;
    }
};

TEST_F(ItemsInTutorialMode, OnlyTheMarkedChangeSpriteItemTakesATapAndOnlyInPhaseFour) {
    Object::Create("Blanket_A", Room::Find("F2Start"));
    Object* blanket = Room::ItemObject("Blanket_A");
    Tutorial::TutorialPhase = 3;
    room.Tap(blanket);
    EXPECT_FALSE(Room::ItemOf(blanket).bTaskCompleted);
    Tutorial::TutorialPhase = 4;
    room.Tap(Room::ItemObject("Picture1"));
    room.Tap(Room::ItemObject("LampShade_A"));
    EXPECT_TRUE(room.probe->reports.empty());
    EXPECT_EQ(Tutorial::TutorialPhase, 4);
    room.Tap(blanket);
    EXPECT_EQ(Tutorial::TutorialPhase, 5);
    EXPECT_EQ(room.probe->reports.size(), 1u);
}

TEST_F(ItemsInTutorialMode, OnlyTheMarkersOnlyItemIsDraggedAndOnlyInPhaseSevenAndPlacingItEndsThePhase) {
    Object* marker = Room::Find("F3Start");
    Object::Create("BabyMonitor", marker);
    Object* monitor = Room::ItemObject("BabyMonitor");
    const Vec3 start = monitor->Position();
    const Vec3 end = Room::AnchorPosition("E14");
    Tutorial::TutorialPhase = 7;
    Object::Create("Candle", marker);  // two children: nothing may be dragged
    room.Drag(monitor, end);
    EXPECT_EQ(monitor->Position(), start);
    Destroy(marker->Child(1));
    room.Seconds(0.1f);
    Tutorial::TutorialPhase = 6;
    room.Drag(monitor, end);
    EXPECT_EQ(monitor->Position(), start);
    Tutorial::TutorialPhase = 7;
    room.Drag(Room::ItemObject("Candle"), Room::AnchorPosition("E8"));
    EXPECT_FALSE(Room::ItemOf(Room::ItemObject("Candle")).bTaskCompleted);
    room.Drag(monitor, end);
    EXPECT_EQ(Tutorial::TutorialPhase, 8);
    room.Seconds(0.6f);
    EXPECT_EQ(monitor->Parent()->Name(), "E14");
    EXPECT_EQ(room.probe->reports.size(), 1u);
}

}  // namespace
