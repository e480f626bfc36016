#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/room/Glow.h"
#include "tests/game/room/RoomTouch.h"

using namespace engine;

namespace {

using Room = RoomSession;

Glow& TheGlow() { return *Room::Find("GLOW")->Get<Glow>(); }
bool Shown() { return TheGlow().imgGlow->Enabled(); }
bool On(const Object* item) {
    return Shown() && Vec2::Distance(TheGlow().object().Position().XY(), item->Position().XY()) < 1e-4f;
}

// The glow as each frame drew it, seen from the draw phase: moves at the end of a frame (the first
// step of a glide) show only in the next frame's picture.
struct GlowWatch : FrameSystem {
    struct Frame {
        bool shown = false;
        bool onItem = false;
        size_t reports = 0;
    };
    const Object* item = nullptr;
    std::vector<Frame> frames;
    Room* room;

    GlowWatch(World& world, Room& watched) : FrameSystem(world), room(&watched) {}
    void OnDraw() override {
        if (item) frames.push_back({Shown(), On(item), room->probe->reports.size()});
    }
};

TEST(HintGlow, IsHiddenUntilAnItemTakesIt) {
    Room room;
    ASSERT_TRUE(room.Ready());
    EXPECT_TRUE(Room::Find("GLOW")->ActiveInHierarchy());
    ASSERT_TRUE(TheGlow().imgGlow);
    EXPECT_FALSE(Shown());
}

TEST(HintGlow, StaysOnADraggedItemInEveryFrameOfTheDragAndTheGlideAndGoesWithTheJob) {
    Room room;
    ASSERT_TRUE(room.Ready());
    GlowWatch& watch = room.game.World().Add<GlowWatch>(room);
    Object* candle = Room::ItemObject("Candle");
    watch.item = candle;
    room.Release(room.HoldOn(candle, Room::AnchorPosition("E8")));
    ASSERT_TRUE(room.Until([&] { return !room.probe->reports.empty(); }));
    room.Step();
    ASSERT_GT(watch.frames.size(), 20u);  // the press, the drag and the whole glide
    EXPECT_FALSE(watch.frames[0].shown);  // a press is no drag yet
    for (size_t i = 1; i < watch.frames.size(); ++i) {
        const GlowWatch::Frame& f = watch.frames[i];
        if (f.reports == 0)
            EXPECT_TRUE(f.onItem) << "frame " << i;
        else
            EXPECT_FALSE(f.shown) << "frame " << i;
    }
    EXPECT_FALSE(TheGlow().ActiveItem);
}

TEST(HintGlow, LeavesAnItemAsItStartsGlidingBack) {
    Room room;
    ASSERT_TRUE(room.Ready());
    GlowWatch& watch = room.game.World().Add<GlowWatch>(room);
    Object* candle = Room::ItemObject("Candle");
    const Vec2 finger = room.HoldOn(candle, candle->Position() + Vec3{3, -2, 0});
    watch.item = candle;
    room.Release(finger);
    room.Seconds(0.2f);
    ASSERT_TRUE(Room::ItemOf(candle).bMovingBack);
    ASSERT_GT(watch.frames.size(), 2u);
    EXPECT_TRUE(watch.frames[0].onItem);  // the drop's own frame
    for (size_t i = 1; i < watch.frames.size(); ++i) EXPECT_FALSE(watch.frames[i].shown) << "frame " << i;
}

TEST(HintGlow, ShowsDuringATurnAndHidesWhenItIsDone) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* picture = Room::ItemObject("Picture2");
    room.Tap(picture);
    EXPECT_TRUE(On(picture));
    ASSERT_TRUE(room.Until([&] { return !room.probe->reports.empty(); }));
    room.Step();  // the turn reports at the end of a frame, so the next one hides it
    EXPECT_FALSE(Shown());
}

// A glow on the room's bottom layer would be hidden by every piece of furniture a dragged item passes.
TEST(HintGlow, DrawsJustUnderTheItemItMarksAndSoAboveTheFurniture) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    const Canvas* glow = Room::Find("GLOW")->Get<Canvas>();
    ASSERT_TRUE(glow);
    const Vec2 finger = room.HoldOn(candle, candle->Position() + Vec3{3, -2, 0});
    ASSERT_TRUE(On(candle));
    const SpriteRenderer* dragged = candle->Get<SpriteRenderer>();
    EXPECT_EQ(glow->SortingLayerName(), dragged->sortingLayerName);
    EXPECT_EQ(glow->SortingOrder(), dragged->sortingOrder - 1);
    EXPECT_GT(ProjectSettings::SortingLayerIndex(glow->SortingLayerName()),
              ProjectSettings::SortingLayerIndex("Default"));
    room.Release(finger);
    // Turning in place, the item stays among the furniture: the glow follows it there.
    Object* picture = Room::ItemObject("Picture2");
    room.Tap(picture);
    ASSERT_TRUE(On(picture));
    EXPECT_EQ(glow->SortingLayerName(), picture->Get<SpriteRenderer>()->sortingLayerName);
    EXPECT_EQ(glow->SortingOrder(), picture->Get<SpriteRenderer>()->sortingOrder - 1);
}

TEST(HintGlow, HidesOnceTheItemHoldingItIsDestroyed) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* candle = Room::ItemObject("Candle");
    TheGlow().ActiveItem = candle->GetRef();
    room.Step();
    EXPECT_TRUE(On(candle));
    Destroy(candle);
    room.Step();  // gone at the end of this frame
    room.Step();
    EXPECT_FALSE(Shown());
}

TEST(HintGlow, CopiesThePlaceOnlyNotTheTurnOrTheSize) {
    Room room;
    ASSERT_TRUE(room.Ready());
    Object* rocket = Room::ItemObject("Rocket");
    const float rotation = TheGlow().object().Rotation();
    const Vec2 scale = TheGlow().object().LossyScale();
    TheGlow().ActiveItem = rocket->GetRef();
    room.Step();
    EXPECT_TRUE(On(rocket));
    EXPECT_FLOAT_EQ(TheGlow().object().Rotation(), rotation);
    EXPECT_EQ(TheGlow().object().LossyScale(), scale);
}

}  // namespace
