#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/ProjectSettings.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/room/CleaningTool.h"
#include "game/room/Tutorial.h"
#include "game/state/GameData.h"
#include "tests/game/room/RoomTouch.h"

using namespace engine;

namespace {

using Room = RoomSession;

CleaningTool& ToolOf(Object* o) { return *o->Get<CleaningTool>(); }
bool ColliderOn(Object* o) { return o->Get<Collider2D>()->Enabled(); }

// The dirt item of that name lying on that start anchor.
Object* DirtOn(const std::string& name, const std::string& anchor) {
    for (int i = 0; Object* o = Room::ItemObject(name, i); ++i) {
        if (o->Parent()->Name() == anchor) return o;
    }
    return nullptr;
}

Object* Overlay(const char* cell) { return Room::Find(std::string("ToolBar/") + cell)->FindChild("toolInactive"); }

TEST(ToolDrop, DroppedOnItsDirtItCleansItThereAndFliesHome) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* duster = Room::Find("Duster");
    CleaningTool& tool = ToolOf(duster);
    Object* slot = Room::Find("Tool01Mask");
    const Vec3 home = duster->Position();
    Object* cobweb = DirtOn("Cobweb", "A2");
    ASSERT_NE(cobweb, nullptr);
    const Vec3 dirt = cobweb->Position();

    room.QuietSounds();
    const Vec2 finger = room.HoldOn(duster, dirt);
    const Vec3 headToTool{duster->Position().XY() - tool.HeadPosition().XY()};
    EXPECT_TRUE(room.ClickPlayed());
    EXPECT_TRUE(tool.bDrag);
    EXPECT_EQ(duster->Parent()->Name(), "ActiveTool");
    EXPECT_EQ(CleaningTool::activeToolNo, 1);
    room.Release(finger);
    EXPECT_FALSE(room.ErrorPlayed());
    EXPECT_FALSE(ColliderOn(cobweb));  // at once: no later drop finds it again
    EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{1, 2, 2}));
    EXPECT_FALSE(tool.bIskoriscen);
    EXPECT_TRUE(RoomScene::bTaskAnim);
    EXPECT_TRUE(CleaningTool::bCleaning);

    room.Seconds(0.3f);
    EXPECT_LT(Vec2::Distance(duster->Position().XY(), (dirt + headToTool).XY()), 1e-4f);  // its head on the dirt
    EXPECT_TRUE(duster->Child(0)->Get<Animator>()->IsInState("DusterClean"));
    // The duster's own dust comes off the cobweb while it scrubs; the brush's drops do not.
    const ParticleSystem* dust = Room::Find("RoomFx/Dust")->Get<ParticleSystem>();
    const ParticleSystem* puff = Room::Find("RoomFx/LastPuff")->Get<ParticleSystem>();
    EXPECT_TRUE(dust->IsEmitting());
    EXPECT_GT(dust->ParticleCount(), 0);
    EXPECT_LT(Vec2::Distance(dust->object().Position().XY(), dirt.XY()), 1e-3f);
    EXPECT_EQ(Room::Find("RoomFx/Drops")->Get<ParticleSystem>()->ParticleCount(), 0);
    EXPECT_EQ(puff->ParticleCount(), 0);
    // The scrub's sound repeats while the duster works, as one looping source, not one per frame.
    const AudioSource& scrub = *SoundManager::Instance()->scrub;
    EXPECT_TRUE(scrub.IsPlaying());
    EXPECT_TRUE(scrub.Loop());
    ASSERT_TRUE(room.Until([&] { return !room.probe->reports.empty(); }));
    room.Seconds(0.05f);
    EXPECT_GT(puff->ParticleCount(), 0);  // the last puff, as the cobweb is gone
    EXPECT_FALSE(dust->IsEmitting());
    EXPECT_FALSE(scrub.IsPlaying());
    // The slot stays drawn all the way, and the tool flies over the bar, not inside its cell's mask.
    bool slotHidden = false, flewInTheSlot = false;
    ASSERT_TRUE(room.Until([&] {
        slotHidden = slotHidden || !slot->Get<Mask>()->Enabled() || !slot->Get<Image>()->Enabled();
        if (CleaningTool::activeToolNo != 0 && duster->Position() != home)
            flewInTheSlot = flewInTheSlot || duster->Parent() == slot;
        return CleaningTool::activeToolNo == 0;
    }));
    EXPECT_FALSE(slotHidden);
    EXPECT_FALSE(flewInTheSlot);
    EXPECT_TRUE(slot->Get<Mask>()->Enabled());
    EXPECT_TRUE(slot->Get<Image>()->Enabled());
    EXPECT_EQ(duster->Parent(), slot);
    EXPECT_EQ(duster->Position(), home);
    EXPECT_FALSE(Overlay("Tool01")->ActiveSelf());
    EXPECT_TRUE(CleaningTool::bCleaning);  // half a second more
    room.Seconds(0.6f);
    EXPECT_FALSE(CleaningTool::bCleaning);
    ASSERT_EQ(room.probe->reports.size(), 1u);
    EXPECT_EQ(room.probe->CountAt(dirt), 1);
}

TEST(ToolDrop, OnAnotherToolsDirtItPlaysTheErrorAndFliesBackLeavingTheDirt) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* duster = Room::Find("Duster");
    const Vec3 home = duster->Position();
    Object* stain = Room::ItemObject("Stain");
    room.QuietSounds();
    room.Drag(duster, stain->Position());
    EXPECT_TRUE(room.ErrorPlayed());
    EXPECT_TRUE(ColliderOn(stain));
    room.Seconds(0.6f);
    EXPECT_EQ(duster->Position(), home);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
    room.Seconds(1.5f);
    EXPECT_TRUE(room.probe->reports.empty());
}

TEST(ToolDrop, DroppedOffScreenWithoutAHitItFliesBackFromThere) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* brush = Room::Find("Brush");
    const Vec3 home = brush->Position();
    const Vec2 finger = room.Hold(Room::TouchPoint(brush), {-300, 1300});
    EXPECT_LT(Room::ScreenOf(brush).x, 0.0f);  // tools are not kept on the screen
    room.Release(finger);
    const float dropped = Room::ScreenOf(brush).x;
    room.Step();
    EXPECT_LT(Room::ScreenOf(brush).x, 0.0f);
    EXPECT_GT(Room::ScreenOf(brush).x, dropped);
    room.Seconds(0.5f);
    EXPECT_EQ(brush->Position(), home);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
}

// As with items: each drag places the tool where its own event says the finger is.
TEST(ToolDrop, EachDragPlacesTheToolWhereItsEventSaysTheFingerIs) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* brush = Room::Find("Brush");
    const Vec2 at = Room::TouchPoint(brush);
    const Vec2 finger = room.Hold(at, at + Vec2{300, -200});
    const Vec2 held = Room::ScreenOf(brush);
    PointerEvent drag;
    drag.position = finger + Vec2{-50, 30};
    drag.dragging = true;
    ToolOf(brush).OnDrag(drag);
    EXPECT_NEAR(Room::ScreenOf(brush).x, held.x - 50, 0.5f);
    EXPECT_NEAR(Room::ScreenOf(brush).y, held.y + 30, 0.5f);
    room.Release(drag.position);
}

TEST(ToolDrop, WhenTimeRunsOutWhileHeldItFliesBack) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* sponge = Room::Find("Sponge");
    const Vec3 home = sponge->Position();
    const Vec2 finger = room.HoldOn(sponge, Room::ItemObject("Stain")->Position());
    GameData::bOutOfTime = true;
    room.Seconds(0.6f);
    EXPECT_FALSE(ToolOf(sponge).bDrag);
    EXPECT_EQ(sponge->Position(), home);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    room.Release(finger);
    room.Seconds(0.6f);
    EXPECT_EQ(sponge->Position(), home);
    EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
}

TEST(ToolDrop, WhileOneIsOutNoItemAndNoOtherToolTakesATouch) {
    Room room;
    ASSERT_TRUE(room.Ready());
    room.Drag(Room::Find("Duster"), DirtOn("Cobweb", "A2")->Position());
    room.Seconds(0.2f);
    Object* picture = Room::ItemObject("Picture1");
    Object* candle = Room::ItemObject("Candle");
    Object* brush = Room::Find("Brush");
    const Vec3 candleStart = candle->Position(), brushHome = brush->Position();
    room.Tap(picture);
    room.Drag(candle, candleStart + Vec3{1, 0, 0});
    room.Drag(brush, Room::ItemObject("Dirt")->Position());
    EXPECT_FALSE(Room::ItemOf(picture).bRotated);
    EXPECT_EQ(candle->Position(), candleStart);
    EXPECT_EQ(brush->Position(), brushHome);
    EXPECT_EQ(CleaningTool::activeToolNo, 1);
    EXPECT_TRUE(CleaningTool::bCleaning) << "a refused drag ended the duster's cleaning";
    ASSERT_TRUE(room.Until([] { return CleaningTool::activeToolNo == 0; }));
    room.Tap(picture);
    EXPECT_TRUE(Room::ItemOf(picture).bRotated);
}

TEST(ToolDrop, TheEndOfOneToolsCleaningLeavesTheNextToolCleaning) {
    Room room;
    ASSERT_TRUE(room.Ready());
    room.Drag(Room::Find("Duster"), DirtOn("Cobweb", "A2")->Position());
    ASSERT_TRUE(room.Until([] { return CleaningTool::activeToolNo == 0; }));
    ASSERT_TRUE(CleaningTool::bCleaning);  // the duster's last half second
    room.Drag(Room::Find("Brush"), Room::ItemObject("Dirt")->Position());
    ASSERT_EQ(CleaningTool::activeToolNo, 2);
    room.Seconds(0.6f);
    EXPECT_EQ(CleaningTool::activeToolNo, 2);
    EXPECT_TRUE(CleaningTool::bCleaning) << "the duster's end cleared the brush's cleaning";
    ASSERT_TRUE(room.Until([] { return CleaningTool::activeToolNo == 0; }));
    room.Seconds(0.6f);
    EXPECT_FALSE(CleaningTool::bCleaning);
}

// Two cobwebs hanging close enough for one stroke of the duster.
const char* const kTwoCobwebs =
    "Cobweb*1,clean,A15,,40,40,0,-999,1,duster,,,,,\n"
    "Cobweb*2,clean,A16,,40,40,0,-999,1,duster,,,,,\n"
    "Dirt*1,clean,A8,,40,30,0,-999,1,brush,,,,,\n"
    "PalmTree,move,A10,E6,45,45,0,-999,1,,,,,,\n";

TEST(ToolDrop, OneDropOverTwoOfItsCobwebsCleansBothAndUsesTheToolUp) {
    Room room(kTwoCobwebs);
    ASSERT_TRUE(room.Ready());
    ASSERT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 1, 0}));
    Object* duster = Room::Find("Duster");
    const Vec3 first = DirtOn("Cobweb", "A15")->Position(), second = DirtOn("Cobweb", "A16")->Position();
    const Vec3 between = (first + second) * 0.5f;
    const Vec2 finger = room.HoldOn(duster, between);
    const std::vector<Collider2D*> hits = Physics2D::OverlapCircleAll(ToolOf(duster).HeadPosition().XY(), 0.5f,
                                                                      ProjectSettings::LayerMask({"Tool1Interact"}));
    ASSERT_EQ(hits.size(), 2u);
    const Vec3 target = hits.back()->object().Position();
    const Vec3 headToTool{duster->Position().XY() - ToolOf(duster).HeadPosition().XY()};
    room.Release(finger);
    EXPECT_EQ(RoomScene::ToolActionsLeft[0], 0);
    EXPECT_TRUE(ToolOf(duster).bIskoriscen);
    room.Seconds(0.3f);
    EXPECT_LT(Vec2::Distance(duster->Position().XY(), (target + headToTool).XY()), 1e-4f);
    EXPECT_FALSE(Overlay("Tool01")->ActiveSelf());  // greyed only once it is home

    ASSERT_TRUE(room.Until([] { return CleaningTool::activeToolNo == 0; }));
    EXPECT_TRUE(Overlay("Tool01")->ActiveInHierarchy());
    EXPECT_TRUE(Overlay("Tool01")->Get<Image>()->Enabled());
    ASSERT_TRUE(room.Until([&] { return room.probe->reports.size() == 2u; }));
    EXPECT_EQ(room.probe->CountAt(first), 1);
    EXPECT_EQ(room.probe->CountAt(second), 1);

    // A used-up tool takes no drag; the other tools still do.
    const Vec3 home = duster->Position();
    room.QuietSounds();
    room.Hold(Room::ScreenOf(duster), Room::ScreenOf(Room::ItemObject("Dirt")->Position()));
    EXPECT_EQ(duster->Position(), home);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_FALSE(room.ClickPlayed());
    room.Release(Room::ScreenOf(home));
    room.Drag(Room::Find("Brush"), Room::ItemObject("Dirt")->Position());
    EXPECT_TRUE(ToolOf(Room::Find("Brush")).bIskoriscen);
    room.Seconds(3.0f);
    EXPECT_EQ(room.probe->reports.size(), 3u);
}

TEST(ToolDrop, InTutorialModeOnlyTheFirstToolAndOnlyInPhaseTwoIsTaken) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Tutorial::bTutorial = true;
    GameData::TutorialShown = 0;
    Object* duster = Room::Find("Duster");
    Object* cobweb = DirtOn("Cobweb", "A2");
    Tutorial::TutorialPhase = 1;
    room.Drag(duster, cobweb->Position());
    EXPECT_TRUE(ColliderOn(cobweb));
    Tutorial::TutorialPhase = 2;
    room.Drag(Room::Find("Brush"), Room::ItemObject("Dirt")->Position());
    EXPECT_EQ(RoomScene::ToolActionsLeft, (std::array<int, 3>{2, 2, 2}));
    room.Drag(duster, cobweb->Position());
    EXPECT_FALSE(ColliderOn(cobweb));
    EXPECT_EQ(Tutorial::TutorialPhase, 3);
}

// Where the art draws each tool's cleaning part, as fractions of its picture (y up): the duster's
// feathers up and left of the middle, the brush's bristles at the bottom.
struct DrawnHead {
    const char* tool;
    const char* dirt;
    Vec2 inPicture;
};
constexpr DrawnHead kDrawnHeads[] = {{"Duster", "Cobweb", {0.35f, 0.65f}}, {"Brush", "Dirt", {0.52f, 0.25f}}};

// The drawn head in world units, from the corners of the picture as it is drawn now.
Vec2 DrawnHeadOf(const Object* tool, Vec2 inPicture) {
    const std::array<Vec2, 4> c = tool->Child(0)->Get<RectTransform>()->WorldCorners();  // ll, ul, ur, lr
    const Vec2 alongX = c[3] - c[0], alongY = c[1] - c[0];
    return c[0] + alongX * inPicture.x + alongY * inPicture.y;
}

// At its drawn size the head is nearer the tool's middle than the reach of a drop, so the picture is
// drawn six times larger here: then a drop tested at the middle and one tested at the head cannot
// both reach the dirt.
TEST(ToolDrop, ItCleansWhereItsHeadIsDrawnAndNotAtItsMiddle) {
    for (const DrawnHead& each : kDrawnHeads) {
        SCOPED_TRACE(each.tool);
        for (const bool headOnDirt : {true, false}) {
            SCOPED_TRACE(headOnDirt ? "head on the dirt" : "middle on the dirt");
            Room room;
            ASSERT_TRUE(room.Ready());
            Object* tool = Room::Find(each.tool);
            Object* dirt = Room::ItemObject(each.dirt);
            ASSERT_NE(dirt, nullptr);
            tool->Child(0)->SetLocalScale({6, 6, 1});
            const Vec2 headFromMiddle = DrawnHeadOf(tool, each.inPicture) - tool->Position().XY();
            const WorldRect drawn = dirt->Get<SpriteRenderer>()->Bounds();
            const float dropReach = 0.5f + 0.5f * std::max(drawn.width, drawn.height);
            ASSERT_GT(headFromMiddle.Length(), dropReach) << "the fixture must part the two points";

            room.QuietSounds();
            const Vec3 middleAt = headOnDirt ? dirt->Position() - Vec3{headFromMiddle} : dirt->Position();
            const Vec2 finger = room.HoldOn(tool, middleAt);
            const Vec2 head = DrawnHeadOf(tool, each.inPicture);
            room.Release(finger);
            EXPECT_EQ(ColliderOn(dirt), !headOnDirt) << "head at " << head.x << ", " << head.y;
            EXPECT_EQ(room.ErrorPlayed(), !headOnDirt);
        }
    }
}

// The finger keeps hold of the point it pressed, however far it travels before the move counts as
// a drag (the threshold grows with the screen's height), at every shape of the screen.
TEST(ToolDrag, StaysUnderTheFingerAtEveryShape) {
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{1920, 1080}, {1440, 1080}, {2376, 1080}, {1080, 1920}, {1080, 1440}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Room room("", 1, w, h);
        ASSERT_TRUE(room.Ready());
        Object* duster = Room::Find("Duster");
        Object* cobweb = Room::ItemObject("Cobweb");
        ASSERT_NE(cobweb, nullptr);
        const Vec2 press = Room::TouchPoint(duster);
        const Vec2 grip = Room::ScreenOf(duster) - press;
        const Vec2 finger = Room::ScreenOf(cobweb) - grip;
        room.QuietSounds();
        room.Press(press);
        // The first move reaches a third of the way at once, as a quick finger does between frames.
        for (int k = 1; k <= 3; ++k) {
            const Vec2 at = press + (finger - press) * (static_cast<float>(k) / 3.0f);
            room.MoveTo(at);
            EXPECT_LT(Vec2::Distance(Room::ScreenOf(duster), at + grip), 0.5f) << "step " << k;
        }
        room.Release(finger);
        EXPECT_FALSE(room.ErrorPlayed());
        EXPECT_FALSE(ColliderOn(cobweb));
    }
}

}  // namespace
