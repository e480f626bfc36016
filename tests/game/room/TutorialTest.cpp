#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectTransform.h"
#include "game/content/RoomMap.h"
#include "game/room/CleaningTool.h"
#include "game/room/RoomScene.h"
#include "game/room/Tutorial.h"
#include "game/room/TutorialGuide.h"
#include "game/state/GameData.h"
#include "game/state/PlayMode.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

Object* Find(const std::string& path) { return World::Current().Find(path); }

Vec2 ScreenOf(Vec3 world) { return Camera::Main()->WorldToScreen(world); }

// Where a finger lands on the item itself, as the bot finds it. (Room 1's blanket has the baby's
// bodysuit lying over its centre, where the pointer shows the tap.)
Vec2 TouchPoint(const Object* item) {
    const std::optional<Vec2> at = VisiblePointOn(item);
    if (!at) ADD_FAILURE() << item->Name() << " shows nowhere a finger can touch it";
    return at.value_or(ScreenOf(item->Position()));
}

float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Room 1 on a fresh store (tutorial mode) unless told the tutorial was finished. The scene's
// Tutorial is wired here as the room scene wires it, unless the scene already does.
class RoomTutorial : public ::testing::Test {
protected:
    GameFixture game;
    Ref<CleaningTool> duster;  // the first slot's tool, wherever the tutorial carries it

    void SetUp() override { RoomScene::selectedRoom = 1; }

    void Enter(bool tutorialDone = false) {
        if (tutorialDone) PreferenceStore::Current().SetInt("TUTORIAL", 1);
        ASSERT_TRUE(game.Start("Room"));
        WireTutorial();
        game.Frames(1);  // the room set-up and the tutorial's start run before the first frame
        TakeTheDuster();
    }
    void TakeTheDuster() {
        Object* slot = Find("Tool01Mask");
        ASSERT_TRUE(slot && slot->ChildCount() > 0);
        duster = BehaviourRefOf<CleaningTool>(slot->Child(0));
        ASSERT_TRUE(duster);
    }

    // A new visit of the room, as the room's own buttons load it.
    void Reenter() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("Room"));
        WireTutorial();
        game.Frames(1);
        TakeTheDuster();
    }

    static void WireTutorial() {
        Tutorial* t = Find("Main Camera")->Get<Tutorial>();
        ASSERT_NE(t, nullptr);
        if (!t->animPointer) {
            Object* container = Instantiate("Prefabs/Tutorial/TutorialPointer", Find("Canvas"));
            ASSERT_NE(container, nullptr);
            t->animPointer = BehaviourRefOf<Animator>(container->FindChild("Pointer"));
        }
        if (!t->btnHints) t->btnHints = BehaviourRefOf<Button>(Find("Canvas/btnHint"));
        if (!t->F1Start) t->F1Start = Find("Canvas/ToolBar/Tool01")->GetRef();
        if (!t->F4Start) t->F4Start = Find("Canvas/btnHint")->GetRef();
    }

    static Tutorial& Tut() { return *Find("Main Camera")->Get<Tutorial>(); }
    static Object& Pointer() { return Tut().animPointer->object(); }
    static Animator& Hand() { return *Tut().animPointer; }
    CleaningTool& Duster() { return *duster; }

    // Steps frames until the condition holds; the number of frames it took, or -1 after maxSeconds.
    int RunUntil(const std::function<bool()>& condition, float maxSeconds = 30) {
        for (int frames = 0; frames <= static_cast<int>(maxSeconds * 60); ++frames) {
            if (condition()) return frames;
            game.Frames(1);
        }
        return -1;
    }
    void RunToPhase(int phase, float maxSeconds = 30) {
        ASSERT_NE(RunUntil([phase] { return Tutorial::TutorialPhase == phase; }, maxSeconds), -1)
            << "phase " << phase << " never came; at " << Tutorial::TutorialPhase;
    }

    // A drag as a finger makes it: press, moves over several frames, release where it ends.
    void Drag(Vec2 from, Vec2 to, int moves = 12, int holdFrames = 0) {
        Input::InjectPointerDown(from);
        game.Frames(1);
        for (int i = 1; i <= moves; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(moves);
            Input::InjectPointerMove(from + (to - from) * k);
            game.Frames(1);
        }
        for (int i = 0; i < holdFrames; ++i) {
            Input::InjectPointerMove(to + Vec2{static_cast<float>(i % 2), 0});
            game.Frames(1);
        }
        Input::InjectPointerUp(to);
        game.Frames(1);
    }
    // Takes the item where a finger can touch it and carries it so that its centre ends on target.
    void DragItem(const Object* item, Vec3 target) {
        const Vec2 at = TouchPoint(item);
        Drag(at, ScreenOf(target) + (at - ScreenOf(item->Position())));
    }
    void Tap(Vec2 at) {
        Input::InjectPointerDown(at);
        game.Frames(1);
        Input::InjectPointerUp(at);
        game.Frames(1);
    }

    // Plays step A as the player copies it: the duster onto the cobweb the pointer showed.
    void CleanWithTheFirstTool() {
        RunToPhase(2);
        game.Frames(20);  // the demonstrated tool is back in its slot
        Drag(ScreenOf(Duster().object().Position()), ScreenOf(Tut().F1End->Position()));
        ASSERT_EQ(Tutorial::TutorialPhase, 3);
    }
    void TapTheItem() {
        RunToPhase(4);
        Tap(TouchPoint(Tut().F2Start->Child(0)));
        ASSERT_EQ(Tutorial::TutorialPhase, 5);
    }
    void DragTheItemHome() {
        RunToPhase(7);
        DragItem(Tut().F3Start->Child(0), Tut().F3End->Position());
        ASSERT_EQ(Tutorial::TutorialPhase, 8);
    }

    void Screenshot(const std::string& name) { game.Shot(name); }
};

// ---- the markers and the pointer's art ----

TEST(TutorialMarkers, RoomOnesStepsStandOnTheAnchorsOfTheirItems) {
    GameFixture game;
    const std::optional<RoomMap> map = RoomMap::Load(1);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MarkerProperty("F1End", "anchor"), "A2");
    EXPECT_EQ(map->MarkerProperty("F2Start", "anchor"), "A23");
    EXPECT_EQ(map->MarkerProperty("F3Start", "anchor"), "A12");
    EXPECT_EQ(map->MarkerProperty("F3End", "anchor"), "E14");
    EXPECT_EQ(map->MarkerProperty("F4Start", "anchor"), "");
    EXPECT_EQ(map->MarkerProperty("NoSuchMarker", "anchor"), "");
}

TEST(TutorialMarkers, AMarkerNamingAMissingAnchorIsAFaultOfTheMap) {
    const auto point = [](const char* name, nlohmann::json props) {
        return nlohmann::json{{"id", 1}, {"name", name}, {"point", true}, {"x", 10}, {"y", 10}, {"properties", props}};
    };
    const auto mapWith = [&](nlohmann::json marker) {
        return nlohmann::json{
            {"width", 1920},
            {"height", 1080},
            {"tilewidth", 1},
            {"tileheight", 1},
            {"layers",
             {{{"name", "anchors"}, {"type", "objectgroup"}, {"objects", {point("A1", nlohmann::json::array())}}},
              {{"name", "markers"}, {"type", "objectgroup"}, {"objects", {marker}}}}}};
    };
    std::string fault;
    EXPECT_TRUE(RoomMap::Parse(mapWith(point("F2Start", {{{"name", "anchor"}, {"type", "string"}, {"value", "A1"}}})),
                               "m.tmj", fault))
        << fault;
    EXPECT_FALSE(RoomMap::Parse(mapWith(point("F2Start", {{{"name", "anchor"}, {"type", "string"}, {"value", "A9"}}})),
                                "m.tmj", fault));
    EXPECT_EQ(fault,
              "m.tmj: layer 'markers': object 'F2Start': field 'properties': property 'anchor' names 'A9', which is no "
              "anchor of the map");
    EXPECT_FALSE(RoomMap::Parse(mapWith(point("F2Start", {{{"value", "A1"}}})), "m.tmj", fault));
    EXPECT_NE(fault.find("object 'F2Start' (id 1): field 'properties': a property needs a name and a value"),
              std::string::npos)
        << fault;
}

TEST_F(RoomTutorial, TakesTheItemsOfItsStepsFromTheAnchorsBeforeTheFirstFrame) {
    Enter();
    Tutorial& t = Tut();
    EXPECT_EQ(Tutorial::Instance.Get(), &t);
    EXPECT_EQ(Tutorial::TutorialPhase, 1);
    EXPECT_TRUE(Tutorial::bTutorial);
    EXPECT_EQ(t.F1End.Get(), Find("ImageBG/Room1/A2"));
    EXPECT_EQ(t.F2Start.Get(), Find("ImageBG/Room1/A23"));
    ASSERT_GT(t.F2Start->ChildCount(), 0u);
    EXPECT_EQ(t.F2Start->Child(0)->Name(), "Blanket_A");
    ASSERT_EQ(t.F3Start->ChildCount(), 1u);
    EXPECT_EQ(t.F3Start->Child(0)->Name(), "BabyMonitor");
    EXPECT_EQ(t.F3End.Get(), Find("ImageBG/Room1/E14"));
    EXPECT_TRUE(Pointer().ActiveSelf());
    EXPECT_TRUE(Hand().IsReady());
    EXPECT_FALSE(t.btnHints->Interactable());
}

TEST_F(RoomTutorial, ThePointersPositionIsTheFingertipMirroredOrNot) {
    Enter();
    Object* picture = Pointer().FindChild("Glove/Hand");
    ASSERT_NE(picture, nullptr);
    for (float mirror : {-1.0f, 1.0f}) {
        Pointer().SetLocalScale({mirror, 1, 1});
        game.Frames(1);
        // Corners: lower-left, upper-left, upper-right, lower-right; the fingertip is 27 % across the
        // drawn glove from its thumb side and 10 % down from its top.
        const auto c = picture->Get<RectTransform>()->WorldCorners();
        const Vec2 tip = c[1] + (c[2] - c[1]) * 0.27f + (c[0] - c[1]) * 0.10f;
        EXPECT_NEAR(tip.x, Pointer().Position().x, 1e-3f) << "mirror " << mirror;
        EXPECT_NEAR(tip.y, Pointer().Position().y, 1e-3f) << "mirror " << mirror;
    }
}

// ---- finished before: nothing of the tutorial stays ----

TEST_F(RoomTutorial, AStoredFinishedTutorialRemovesThePointerAndDisablesTheBehaviour) {
    Enter(/*tutorialDone=*/true);
    Ref<Object> pointer = Tut().animPointer ? Tut().animPointer->object().GetRef() : Ref<Object>();
    game.Frames(1);
    EXPECT_FALSE(pointer);
    EXPECT_EQ(Find("TutorialPointer"), nullptr);
    EXPECT_FALSE(Tut().Enabled());
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_EQ(Tutorial::TutorialPhase, 0);
    EXPECT_FALSE(Tut().IsSequenceRunning("TutorialProgress"));
    EXPECT_TRUE(Tut().btnHints->Interactable());  // as the room set-up left it
    game.Seconds(8);
    EXPECT_EQ(Tutorial::TutorialPhase, 0);
}

TEST_F(RoomTutorial, DestroyTutMidwayRemovesTheContainerStopsTheStepsAndDisablesTheBehaviour) {
    Enter();
    RunToPhase(2);  // the steps run: the pointer waits for the player over the dirt
    Ref<Object> container = Pointer().Parent()->GetRef();
    Tut().DestroyTut();
    game.Frames(1);
    EXPECT_FALSE(container);
    EXPECT_FALSE(Tut().animPointer);
    EXPECT_FALSE(Tut().Enabled());
    EXPECT_FALSE(Tut().IsSequenceRunning("TutorialProgress"));
    const int phase = Tutorial::TutorialPhase;
    game.Seconds(7);
    EXPECT_EQ(Tutorial::TutorialPhase, phase);
}

// ---- step A ----

TEST_F(RoomTutorial, StepACarriesTheFirstToolFromItsSlotOntoTheDirtAndBack) {
    Enter();
    const Vec3 from = Tut().F1Start->Position();
    const Vec3 dirt = Tut().F1End->Position();
    EXPECT_LT(Distance(Pointer().Position(), from), 1e-4f);
    EXPECT_EQ(Pointer().LocalScale(), (Vec3{-1, 1, 1}));
    EXPECT_EQ(Hand().CurrentStateName(), "Hidden");

    // One second after the start the hand appears; half a second later it takes the tool.
    const int untilShown = RunUntil([&] { return Hand().CurrentStateName() == "Start"; });
    EXPECT_NEAR(untilShown, 59, 2);
    game.Frames(12);
    Screenshot("tutorial_A_shown");
    const int untilCarried = RunUntil([&] { return Duster().object().Parent() == &Pointer(); });
    EXPECT_NEAR(untilCarried, 30 - 12, 2);
    EXPECT_EQ(Pointer().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(Hand().CurrentStateName(), "Drag");
    // It ends where the tool's head, which a drop tests, lies on the dirt.
    const Vec3 to = dirt + (Pointer().Position() - Duster().HeadPosition());

    // The pointer runs straight from the slot to the dirt in 1.1 s of frame time, the tool under it.
    float last = -1;
    int moveFrames = 0;
    while (Distance(Pointer().Position(), to) > 1e-4f && moveFrames < 200) {
        const Vec3 p = Pointer().Position();
        const Vec3 span = to - from;
        const float along = ((p - from).x * span.x + (p - from).y * span.y) / (span.x * span.x + span.y * span.y);
        EXPECT_GE(along, last - 1e-4f);
        EXPECT_LT(std::abs((p - from).x * span.y - (p - from).y * span.x) / std::hypot(span.x, span.y), 1e-3f);
        EXPECT_LT(Distance(Duster().object().Position(), p), 1e-4f) << "the tool lags the pointer";
        if (moveFrames == 30) Screenshot("tutorial_A_carrying");
        last = along;
        game.Frames(1);
        ++moveFrames;
    }
    EXPECT_NEAR(moveFrames, 60, 3);  // factor 1 after ~1.0 s; it rests there until 1.1
    EXPECT_EQ(Tutorial::TutorialPhase, 1);

    const int untilReleased = RunUntil([&] { return Hand().CurrentStateName() == "Release"; });
    EXPECT_NEAR(untilReleased, 6, 3);
    EXPECT_LT(Distance(Pointer().Position(), to), 1e-4f);
    EXPECT_LT(Distance(Duster().HeadPosition(), dirt), 1e-4f);
    EXPECT_EQ(Tutorial::TutorialPhase, 1);
    const int untilWaiting = RunUntil([] { return Tutorial::TutorialPhase == 2; });
    EXPECT_NEAR(untilWaiting, 30, 2);
    game.Seconds(0.5f);
    EXPECT_EQ(Duster().object().Parent(), Find("Tool01Mask"));
    EXPECT_LT(Distance(Duster().object().Position(), Duster().StartPosition), 1e-4f);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
}

TEST_F(RoomTutorial, StepARepeatsFiveSecondsAfterTheToolWasLastHeld) {
    Enter();
    RunToPhase(2);
    // Nobody acts: the demonstration comes again five seconds later.
    const int idle = RunUntil([] { return Tutorial::TutorialPhase != 2; });
    EXPECT_NEAR(idle, 300, 3);
    EXPECT_EQ(Tutorial::TutorialPhase, 1);
    game.Seconds(0.5f);  // the hand, still in sight at the dirt, fades before it goes back to the slot
    EXPECT_LT(Distance(Pointer().Position(), Tut().F1Start->Position()), 1e-4f);
    EXPECT_EQ(Pointer().LocalScale(), (Vec3{-1, 1, 1}));

    // The player holds the tool for six seconds and drops it on the bare floor: still waiting, and
    // the five seconds count from the drop.
    RunToPhase(2);
    game.Frames(20);
    const Vec2 floor = ScreenOf(Find("ImageBG/Room1/A12")->Position() + Vec3{2.0f, -0.5f, 0});
    Drag(ScreenOf(Duster().object().Position()), floor, 12, 360);
    EXPECT_EQ(Tutorial::TutorialPhase, 2);
    EXPECT_FALSE(Duster().bDrag);
    const int afterDrop = RunUntil([] { return Tutorial::TutorialPhase != 2; });
    EXPECT_NEAR(afterDrop, 300, 3);
    EXPECT_EQ(Tutorial::TutorialPhase, 1);
}

TEST_F(RoomTutorial, OnlyTheFirstToolAndOnlyWhileWaitingCanBeTaken) {
    Enter();
    game.Seconds(1.2f);  // the demonstration has the tool in hand soon: touch it before that
    const Vec2 dusterAt = ScreenOf(Duster().object().Position());
    const Vec2 cobweb = ScreenOf(Tut().F1End->Position());
    Drag(dusterAt, cobweb);
    EXPECT_EQ(Tutorial::TutorialPhase, 1) << "the tool was taken during the demonstration";

    RunToPhase(2);
    game.Frames(20);
    Object& brush = *Find("Tool02Mask")->Child(0);
    const Vec3 brushHome = brush.Position();
    Drag(ScreenOf(brushHome), ScreenOf(Find("ImageBG/Room1/A8")->Position()));
    EXPECT_FALSE(brush.Get<CleaningTool>()->bDrag);
    EXPECT_LT(Distance(brush.Position(), brushHome), 1e-4f);
    EXPECT_EQ(Tutorial::TutorialPhase, 2);
    EXPECT_EQ(RoomScene::ToolActionsLeft[1], 2);

    Drag(ScreenOf(Duster().object().Position()), cobweb);
    EXPECT_EQ(Tutorial::TutorialPhase, 3);
    EXPECT_EQ(RoomScene::ToolActionsLeft[0], 1);
    // 1.5 s later the hand fades (0.4 s) and goes on to the tap, which it starts showing 2 s after it
    // began to fade.
    const int next = RunUntil([&] { return Distance(Pointer().Position(), Tut().F2Start->Position()) < 1e-4f; });
    EXPECT_NEAR(next, 90 + 24, 3);
    EXPECT_EQ(RunUntil([] { return Tutorial::TutorialPhase == 4; }), 120 - 24);
}

TEST_F(RoomTutorial, TheToolFlyingHomeAfterTheDemonstrationCannotBeTakenAndStaysTakeable) {
    Enter();
    RunToPhase(2);
    // The finger lands on the duster in the first frames of its flight home and follows it.
    const Vec2 grab = ScreenOf(Duster().object().Position());
    Input::InjectPointerDown(grab);
    game.Frames(1);
    for (int i = 1; i <= 20; ++i) {
        Input::InjectPointerMove(grab + Vec2{static_cast<float>(i) * 12, 0});
        game.Frames(1);
    }
    Input::InjectPointerUp(grab + Vec2{240, 0});
    game.Frames(1);
    EXPECT_FALSE(Duster().bDrag);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_LT(Distance(Duster().object().Position(), Duster().StartPosition), 1e-4f);

    Drag(ScreenOf(Duster().object().Position()), ScreenOf(Tut().F1End->Position()));
    EXPECT_EQ(Tutorial::TutorialPhase, 3);
}

// ---- step B ----

TEST_F(RoomTutorial, StepBWaitsForeverForTheRightItem) {
    Enter();
    CleanWithTheFirstTool();
    RunToPhase(4);
    EXPECT_EQ(Hand().CurrentStateName(), "Start");
    // The fingertip (the pointer's position) is on the middle of the item to tap, the palm off it.
    EXPECT_LT(Distance(Pointer().Position(), Tut().F2Start->Child(0)->Position()), 1e-4f);
    Screenshot("tutorial_B_tap");
    Object* lampShade = Find("ImageBG/Room1/A25")->Child(0);
    ASSERT_NE(lampShade, nullptr);
    Tap(TouchPoint(lampShade));
    Object* picture = Find("ImageBG/Room1/A15")->Child(0);
    const float tilt = picture->LocalRotation();
    Tap(TouchPoint(picture));  // a picture to straighten
    game.Seconds(12);
    EXPECT_EQ(Tutorial::TutorialPhase, 4);
    EXPECT_EQ(GameData::CompletedTasks, 1);  // the cobweb only
    EXPECT_EQ(Find("LampShade_B"), nullptr);
    EXPECT_EQ(picture->LocalRotation(), tilt);
    EXPECT_EQ(Hand().CurrentStateName(), "Tap");

    Tap(TouchPoint(Tut().F2Start->Child(0)));
    EXPECT_EQ(Tutorial::TutorialPhase, 5);
    RunUntil([&] { return Hand().CurrentStateName() == "FadeOut"; }, 1);
    EXPECT_EQ(Hand().CurrentStateName(), "FadeOut");
    // After the fade the pointer goes straight to the drag, which begins at once (phase 6).
    const int toDrag = RunUntil([] { return Tutorial::TutorialPhase == 6; });
    EXPECT_NEAR(toDrag, 60, 2);
    EXPECT_LT(Distance(Pointer().Position(), Tut().F3Start->Position()), 1e-4f);
}

// ---- step C ----

TEST_F(RoomTutorial, StepCDragsTheItemToItsPlaceAndSlidesItBack) {
    Enter();
    CleanWithTheFirstTool();
    TapTheItem();
    RunToPhase(6);
    Object& item = *Tut().F3Start->Child(0);
    const Vec3 home = item.Position();
    const Vec3 to = Tut().F3End->Position();
    RunUntil([&] { return Hand().CurrentStateName() == "Start"; }, 3);
    const SpriteRenderer& renderer = *item.Get<SpriteRenderer>();
    EXPECT_EQ(renderer.sortingLayerName, "UI");
    EXPECT_EQ(renderer.sortingOrder, -1);

    ASSERT_NE(RunUntil([&] { return Hand().CurrentStateName() == "Drag"; }, 3), -1);
    int frames = 0;
    while (Distance(Pointer().Position(), to) > 1e-4f && frames++ < 200) {
        EXPECT_LT(Distance(item.Position(), Pointer().Position()), 1e-4f) << "the item lags the pointer";
        if (frames == 40) Screenshot("tutorial_C_drag");
        game.Frames(1);
    }
    EXPECT_LT(Distance(item.Position(), to), 1e-4f);
    EXPECT_EQ(item.Parent(), Tut().F3Start.Get());

    // Released, it slides home in about half a second, half a second after the release.
    ASSERT_NE(RunUntil([&] { return Hand().CurrentStateName() == "Release"; }, 1), -1);
    game.Seconds(0.45f);
    EXPECT_LT(Distance(item.Position(), to), 1e-4f);
    const int slide = RunUntil([&] { return item.LocalPosition() == Vec3{}; }, 2);
    EXPECT_NEAR(slide, 30, 3);
    EXPECT_LT(Distance(item.Position(), home), 1e-4f);
    EXPECT_EQ(Tutorial::TutorialPhase, 6);
    EXPECT_NEAR(RunUntil([] { return Tutorial::TutorialPhase == 7; }), 33, 2);  // the factor runs on to 1.1, then 0.5 s
    EXPECT_FALSE(Tut().btnHints->Interactable());

    // Left alone, the drag is shown again five seconds later.
    const int idle = RunUntil([] { return Tutorial::TutorialPhase != 7; });
    EXPECT_NEAR(idle, 300, 3);
    EXPECT_EQ(Tutorial::TutorialPhase, 6);
}

// Through the drag's demonstration, the wait and the demonstration shown again, the hand moves by
// small steps in every frame it is drawn, and while it drags it carries the item at its fingertip.
TEST_F(RoomTutorial, TheHandNeverLeapsInSightAndCarriesTheItemItDrags) {
    Enter();
    CleanWithTheFirstTool();
    TapTheItem();
    RunToPhase(6);
    const Object& item = *Tut().F3Start->Child(0);
    const Group& look = *Pointer().FindChild("Glove")->Get<Group>();
    // Where the hand was in the last frame, when it was drawn then (a flag, not an optional, which
    // the optimising build takes for maybe unset).
    Vec2 drawnAt{};
    bool wasDrawn = false;
    float longestStep = 0;
    int carried = 0, demonstrations = 0;
    std::string lastState;
    for (int frame = 0; frame < 60 * 20 && demonstrations < 3; ++frame) {
        game.Frames(1);
        const std::string state = Hand().CurrentStateName();
        if (state == "Drag" && lastState != "Drag") ++demonstrations;
        lastState = state;
        if (state == "Drag") {
            EXPECT_LT(Distance(item.Position(), Pointer().Position()), 1e-4f) << "the item lags the hand";
            ++carried;
        }
        const Vec2 at = ScreenOf(Pointer().Position());
        if (look.Alpha() > 0.02f) {
            if (wasDrawn) longestStep = std::max(longestStep, Vec2::Distance(at, drawnAt));
            drawnAt = at;
            wasDrawn = true;
        } else {
            wasDrawn = false;
        }
    }
    EXPECT_GE(demonstrations, 2) << "the drag was not shown again";
    EXPECT_GT(carried, 100);
    // The drag covers about 300 px in a second: 5 px a frame.
    EXPECT_LT(longestStep, 20.0f) << "the hand leapt in sight";
}

TEST_F(RoomTutorial, OnlyTheDemonstratedItemCanBeDraggedAndPlacingItLeadsToTheHintButton) {
    Enter();
    CleanWithTheFirstTool();
    TapTheItem();
    RunToPhase(7);
    Object* candle = Find("ImageBG/Room1/A24")->Child(0);
    ASSERT_NE(candle, nullptr);
    const Vec3 candleHome = candle->Position();
    DragItem(candle, Find("ImageBG/Room1/E8")->Position());
    game.Frames(20);
    EXPECT_EQ(candle->Parent(), Find("ImageBG/Room1/A24"));
    EXPECT_LT(Distance(candle->Position(), candleHome), 1e-4f);
    EXPECT_EQ(Tutorial::TutorialPhase, 7);

    DragTheItemHome();
    EXPECT_FALSE(Tut().btnHints->Interactable());
    const int toHint = RunUntil([&] { return Distance(Pointer().Position(), Tut().F4Start->Position()) < 1e-4f; });
    EXPECT_NEAR(toHint, 90 + 24, 3);  // the hand left at the nightstand fades for 0.4 s first
    EXPECT_EQ(Pointer().LocalScale(), (Vec3{-1, 1, 1}));
    EXPECT_FALSE(Tut().btnHints->Interactable());
    EXPECT_EQ(RunUntil([] { return Tutorial::TutorialPhase == 9; }), 120 - 24);
    EXPECT_TRUE(Tut().btnHints->Interactable());
    game.Frames(10);
    Screenshot("tutorial_D_hint");
}

// ---- step D and the end ----

TEST_F(RoomTutorial, TheHintButtonEndsTheTutorialOnceItsHintHasFadedAndTheClockStoodStill) {
    Enter();
    const int start = GameData::TimeLeft;
    CleanWithTheFirstTool();
    TapTheItem();
    DragTheItemHome();
    RunToPhase(9);
    game.Seconds(3);
    EXPECT_EQ(Tutorial::TutorialPhase, 9);  // no time-out
    EXPECT_EQ(GameData::TimeLeft, start);
    EXPECT_EQ(GameData::HintsLeft, 3);

    Tap(ScreenOf(Find("Canvas/btnHint")->Position()));
    EXPECT_EQ(Tutorial::TutorialPhase, 10);
    EXPECT_EQ(GameData::HintsLeft, 3);  // free
    // The hint shows the whole room: the veil and the line go with the press.
    ASSERT_NE(Tut().Guide(), nullptr);
    EXPECT_FALSE(Tut().Guide()->Shown());
    game.Seconds(0.5f);
    EXPECT_FALSE(Tut().Guide()->object().FindChild("Veil")->ActiveSelf());
    EXPECT_FALSE(Tut().Guide()->object().FindChild("Caption")->ActiveSelf());
    RunUntil([&] { return Hand().CurrentStateName() == "FadeOut"; }, 1);
    EXPECT_EQ(Hand().CurrentStateName(), "FadeOut");
    game.Seconds(1.05f);  // the last run ends a second after the fade starts; the hint still shows
    EXPECT_FALSE(Tut().IsSequenceRunning("TutorialProgress"));
    EXPECT_EQ(Tutorial::TutorialPhase, 10);
    RunToPhase(100, 10);
    EXPECT_FALSE(Tutorial::bTutorial);
    EXPECT_EQ(GameData::TutorialShown, 1);
    EXPECT_EQ(PreferenceStore::Current().GetInt("TUTORIAL", 0), 1);
    EXPECT_EQ(GameData::TimeLeft, start);
    // The faded pointer stays until the scene goes; the clock runs from the next tick.
    EXPECT_TRUE(Tut().animPointer);
    EXPECT_EQ(Pointer().FindChild("Glove")->Get<Group>()->Alpha(), 0.0f);
    game.Seconds(1.05f);
    EXPECT_EQ(GameData::TimeLeft, start - 1);
}

// ---- what the tutorial says and shows around the hand ----

WorldRect BoundsOfRect(const Object& o) { return o.Get<RectTransform>()->WorldBounds(); }
bool Inside(const WorldRect& r, Vec3 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
bool Meet(const WorldRect& a, const WorldRect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}
// The clear middle of the veil's spot: a share of its picture around its centre.
WorldRect ClearSpot(const TutorialGuide& guide) {
    const WorldRect all = BoundsOfRect(*guide.object().FindChild("Veil/Spot"));
    const float w = all.width * TutorialGuide::kSpotShare, h = all.height * TutorialGuide::kSpotShare;
    return {all.x + (all.width - w) / 2, all.y + (all.height - h) / 2, w, h};
}

TEST_F(RoomTutorial, EachStepSaysWhatToDoBesideTheHandAndLeavesWhatItShowsClear) {
    Enter();
    TutorialGuide* guide = Tut().Guide();
    ASSERT_NE(guide, nullptr);
    // The first step shows its line and its veil as the hand appears.
    EXPECT_TRUE(guide->Shown());
    EXPECT_EQ(guide->Line(), "Drag the duster onto the cobweb");
    EXPECT_TRUE(guide->object().FindChild("Veil")->ActiveSelf());
    EXPECT_TRUE(guide->object().FindChild("Caption")->ActiveSelf());
    const struct {
        TutorialStep step;
        const char* line;
        const char* target;
        const char* alsoClear;
    } steps[] = {
        {TutorialStep::Clean, "Drag the duster onto the cobweb", "ImageBG/Room1/A2/Cobweb", nullptr},
        {TutorialStep::Tap, "Tap the blanket", "ImageBG/Room1/A23/Blanket_A", nullptr},
        {TutorialStep::Drag, "Drag the baby monitor onto the nightstand", "ImageBG/Room1/A12/BabyMonitor",
         "ImageBG/Room1/E14"},
        {TutorialStep::Hint, "Tap the bulb for a hint", "Canvas/btnHint", nullptr},
    };
    for (const auto& s : steps) {
        Tut().ShowStep(s.step);
        game.Frames(1);
        EXPECT_EQ(guide->Line(), s.line);
        const WorldRect clear = ClearSpot(*guide);
        ASSERT_NE(Find(s.target), nullptr) << s.target;
        EXPECT_TRUE(Inside(clear, Find(s.target)->Position())) << s.line;
        if (s.alsoClear) {
            EXPECT_TRUE(Inside(clear, Find(s.alsoClear)->Position())) << s.line;
        }
        const WorldRect plate = BoundsOfRect(*guide->object().FindChild("Caption"));
        EXPECT_FALSE(Meet(plate, BoundsOfRect(Pointer()))) << s.line << ": the line covers the hand";
        EXPECT_FALSE(Meet(plate, clear)) << s.line << ": the line covers what the step shows";
        for (const char* hud : {"TimeDisplay", "TaskCounter", "ToolBar", "btnPause", "btnMoreOptions", "btnHint"})
            EXPECT_FALSE(Meet(plate, BoundsOfRect(*Find(hud)))) << s.line << " lies over " << hud;
    }
}

// The veil comes in softly; with reduced motion it stands at once and never moves.
TEST_F(RoomTutorial, TheVeilFadesInAndWithReducedMotionStandsStill) {
    Enter();
    Group* veil = Tut().Guide()->object().FindChild("Veil")->Get<Group>();
    EXPECT_GT(veil->Alpha(), 0.0f);
    EXPECT_LT(veil->Alpha(), 1.0f);
    game.Seconds(0.3f);
    EXPECT_EQ(veil->Alpha(), 1.0f);

    PlayMode::Override(PlayChoice::ReducedMotion, true);
    Reenter();
    veil = Tut().Guide()->object().FindChild("Veil")->Get<Group>();
    const Object* spot = Tut().Guide()->object().FindChild("Veil/Spot");
    const WorldRect first = BoundsOfRect(*spot);
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(veil->Alpha(), 1.0f) << "frame " << frame;
        const WorldRect now = BoundsOfRect(*spot);
        EXPECT_EQ(now.width, first.width) << "frame " << frame;  // no pulse
        game.Frames(1);
    }
    PlayMode::Override(PlayChoice::ReducedMotion, false);
}

TEST_F(RoomTutorial, LeavingTheRoomMidwayStartsTheTutorialAgainAtStepA) {
    Enter();
    CleanWithTheFirstTool();
    RunToPhase(4);
    Reenter();
    EXPECT_EQ(GameData::TutorialShown, 0);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("TUTORIAL"));
    EXPECT_TRUE(Tutorial::bTutorial);
    EXPECT_EQ(Tutorial::TutorialPhase, 1);
    EXPECT_EQ(Tutorial::Instance.Get(), &Tut());
    EXPECT_LT(Distance(Pointer().Position(), Tut().F1Start->Position()), 1e-4f);
    const int shown = RunUntil([&] { return Hand().CurrentStateName() == "Start"; });
    EXPECT_NEAR(shown, 59, 2);
    RunToPhase(2);
}

}  // namespace
