/*
 * Drives the pointer event system through a headless world and checks which object receives each
 * event, and in which order. The fixture builds a world with one camera, and its helpers place
 * colliders and canvas images, inject pointer input in world coordinates and step a frame.
 * Recorders attached to objects append "<object>:<event>" to one list in the fixture, so a single
 * comparison covers both the receiver and the order across objects. Some tests skip the input and
 * ask Raycast directly which object lies at a pixel.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The default for a Recorder and for Listen. Tests pass a smaller mask to make an object leave
// some kinds to its ancestors.
constexpr unsigned kAllKinds = PointerDown | PointerUp | PointerClick | PointerBeginDrag | PointerDrag |
                               PointerEndDrag | PointerExit | PointerEnter;

// Writes "<object>:<event>" to a shared list for every pointer event it takes.
class Recorder : public Behaviour {
public:
    // Bit mask returned by PointerKindsHandled. A kind left out here is offered further up the
    // hierarchy, which the bubbling test relies on.
    unsigned kinds = kAllKinds;
    // Must be set before the first event arrives, since Record writes through it unchecked; Listen
    // does so right after adding the behaviour.
    std::vector<std::string>* log = nullptr;
    // Full copies of the events this recorder took. Clearing the shared log leaves them in place,
    // so an index here matches one in the log only while a single recorder listens and nothing has
    // been cleared.
    std::vector<PointerEvent> events;

    unsigned PointerKindsHandled() const override { return kinds; }
    void OnPointerDown(const PointerEvent& e) override { Record("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Record("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Record("click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Record("begin", e); }
    void OnDrag(const PointerEvent& e) override { Record("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Record("end", e); }
    void OnPointerExit(const PointerEvent& e) override { Record("exit", e); }
    void OnPointerEnter(const PointerEvent& e) override { Record("enter", e); }

private:
    void Record(const char* what, const PointerEvent& e) {
        log->push_back(object().Name() + ":" + what);
        events.push_back(e);
    }
};

using Calls = std::vector<std::string>;

// A 1920 x 1080 screen over the default camera at the origin: 108 pixels per world unit, world
// (0, 0) at pixel (960, 540).
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy driver needs no display, so the tests can run on a machine without one.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Screen::SetSize(1920, 1080);
        // The list runs from back to front: the tests expect MOVE to beat Default whatever the
        // order within the layer, and a UI canvas to cover things on Default.
        ASSERT_TRUE(ProjectSettings::Load(nlohmann::json{{"sortingLayers", {"Default", "HINT", "MOVE", "TOOL", "UI"}}},
                                          "test"));
        world = std::make_unique<World>();
        Object* cameraObject = Object::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddBehaviour<Camera>();
        events = &world->Add<EventSystem>();
    }
    void TearDown() override {
        // The world goes first, while the project settings are still loaded. Settings and screen
        // size are static state that would otherwise carry over into the next test, such as the
        // 960 x 540 set by the threshold test.
        world.reset();
        ProjectSettings::Reset();
        Screen::SetSize(1920, 1080);
    }

    Vec2 ScreenAt(Vec2 worldPoint) const { return camera->WorldToScreen({worldPoint, 0}); }
    void Step() { world->Step(1.0f / 60); }
    // One frame per pointer event, as a finger gives them.
    void Down(Vec2 at) {
        Input::InjectPointerDown(ScreenAt(at));
        Step();
    }
    void Move(Vec2 at) {
        Input::InjectPointerMove(ScreenAt(at));
        Step();
    }
    void Up(Vec2 at) {
        Input::InjectPointerUp(ScreenAt(at));
        Step();
    }
    // Press and release fall in two separate frames at the same point, so the pointer travels no
    // distance and no drag can start.
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
    }

    // A 2 x 2 unit world object with a sprite renderer's sorting and a box collider.
    Object* Thing(const std::string& name, Vec2 at, const std::string& layer = "Default", int order = 0,
                  Object* parent = nullptr) {
        // The box is centred on the position, so a thing at x = 0.5 covers x from -0.5 to 1.5.
        // Tests choose their points from these edges.
        Object* o = Object::Create(name, parent);
        o->SetPosition({at, 0});
        auto* renderer = o->AddBehaviour<SpriteRenderer>();
        renderer->sortingLayerName = layer;
        renderer->sortingOrder = order;
        o->AddBehaviour<BoxCollider2D>()->size = {2, 2};
        return o;
    }
    Recorder* Listen(Object* o, unsigned kinds = kAllKinds) {
        auto* r = o->AddBehaviour<Recorder>();
        r->kinds = kinds;
        r->log = &log;
        return r;
    }
    // A root canvas on the sorting layer given; its children are laid out in design pixels, which
    // are screen pixels here.
    Object* MakeCanvas(const std::string& layer) {
        Object* o = Object::Create("Canvas");
        o->AddBehaviour<Canvas>()->SetSortingLayerName(layer);
        return o;
    }
    // The anchored position counts from the parent's centre, in pixels: 108 of them make one world
    // unit.
    Object* UiImage(const std::string& name, Object* parent, Vec2 size, Vec2 anchoredPosition = {}) {
        Object* o = Object::Create(name, parent);
        auto* rect = o->AddBehaviour<RectTransform>();
        rect->SetSize(size);
        rect->SetAnchoredPosition(anchoredPosition);
        o->AddBehaviour<Image>();
        return o;
    }

    // Owns the objects, the camera and the event system; the two raw pointers below are valid only
    // until TearDown resets it.
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    EventSystem* events = nullptr;
    Calls log;
};

// One pair of overlapping things, where the one named "Upper" is expected to win the raycast.
struct StackCase {
    const char* name;
    const char* lowerLayer;
    int lowerOrder;
    const char* upperLayer;
    int upperOrder;
    bool eitherHierarchyOrder;  // false: "Upper" wins only by coming later in the walk
};

// The two boxes cover x from -0.5 to 1.5 and from -1.5 to 0.5, so both contain the origin. Each
// case runs with either thing created first, to show that layer and order outrank the hierarchy.
TEST_F(EventSystemTest, TopMostByLayerThenOrderThenHierarchyTakesThePress) {
    const StackCase cases[] = {
        {"higher sorting layer beats any order", "Default", 100, "MOVE", 0, true},
        {"higher order in the same layer", "Default", 1, "Default", 2, true},
        {"later in the hierarchy at equal sorting", "Default", 0, "Default", 0, false},
    };
    for (const StackCase& c : cases) {
        for (bool upperFirst : {false, true}) {
            // At equal sorting the later sibling wins, so creating "Upper" first would turn the
            // expected result round.
            if (upperFirst && !c.eitherHierarchyOrder) continue;
            Object* holder = Object::Create("Holder");
            Object* a = Thing(upperFirst ? "Upper" : "Lower", {0.5f, 0}, upperFirst ? c.upperLayer : c.lowerLayer,
                              upperFirst ? c.upperOrder : c.lowerOrder, holder);
            Object* b = Thing(upperFirst ? "Lower" : "Upper", {-0.5f, 0}, upperFirst ? c.lowerLayer : c.upperLayer,
                              upperFirst ? c.lowerOrder : c.upperOrder, holder);
            Object* upper = upperFirst ? a : b;
            EXPECT_EQ(events->Raycast(ScreenAt({0, 0})), upper) << c.name << (upperFirst ? " (upper first)" : "");
            // Both things hang under the holder, so one call removes the pair, and a frame passes
            // before the next pair is built on the same spot.
            Destroy(holder);
            Step();
        }
    }
}

// Item covers x from -1 to 1 and Held from -0.5 to 1.5. At 0 they overlap and Held wins by its
// layer despite Item's order of 5; at -0.8 Held is out of reach.
TEST_F(EventSystemTest, OnlyTheTopMostGetsTheTap) {
    Object* item = Thing("Item", {0, 0}, "Default", 5);
    Object* held = Thing("Held", {0.5f, 0}, "MOVE", 0);
    Listen(item);
    Listen(held);
    Tap({0, 0});
    EXPECT_EQ(log, (Calls{"Held:down", "Held:up", "Held:click"}));
    log.clear();
    Tap({-0.8f, 0});  // only the item is there
    EXPECT_EQ(log, (Calls{"Item:down", "Item:up", "Item:click"}));
}

// Small things get a touch area larger than their picture; where the areas reach over a neighbour,
// the picture under the finger decides, then the nearest picture, and the user interface above the
// room always wins.
TEST_F(EventSystemTest, ATouchAreaTakesNearMissesButNeverAPictureFromItsNeighbour) {
    // Two 2 x 2 things 2.5 apart; each takes touches on 4 x 4 about its centre.
    Object* left = Thing("Left", {-1.25f, 0}, "Default", 0);
    // Sorted above the left one, so every case the left one wins inside both touch areas shows
    // that sorting did not decide.
    Object* right = Thing("Right", {1.25f, 0}, "Default", 1);
    for (Object* o : {left, right}) o->Get<BoxCollider2D>()->touchMinimum = 4;
    struct Case {
        const char* what;
        Vec2 at;
        Object* wins;
    };
    // The left picture spans x from -2.25 to -0.25 and its touch area -3.25 to 0.75; the right
    // picture spans 0.25 to 2.25 and its area -0.75 to 3.25. At (-0.1, 1.5) both areas match but
    // neither picture does: the left picture is 0.15 away sideways and the right one 0.35, so the
    // left wins.
    const Case cases[] = {
        {"a near miss beside the left one, nothing else there", {-2.8f, 0}, left},
        {"a near miss above the left one", {-1.25f, 1.8f}, left},
        {"the left picture, inside the upper one's touch area", {-0.5f, 0}, left},
        {"the right picture", {0.5f, 0}, right},
        {"between them, nearer the left picture", {-0.1f, 1.5f}, left},
        {"between them, nearer the right picture", {0.1f, 1.5f}, right},
        {"past both touch areas", {3.5f, 0}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(events->Raycast(ScreenAt(c.at)), c.wins) << c.what;

    // A button over the room takes its own touches, near misses of the room's things included.
    Object* canvas = MakeCanvas("UI");
    // Subtracting the screen centre turns the pixel into an anchored position, here 302.4 pixels
    // left of centre. That is the first near miss above, which went to the left thing before the
    // button existed.
    Object* button = UiImage("Button", canvas, {108, 108}, ScreenAt({-2.8f, 0}) - Vec2{960, 540});
    Step();
    EXPECT_EQ(events->Raycast(ScreenAt({-2.8f, 0})), button);
}

// The full-screen image covers the item. What lets touches through is the group's blocking flag,
// not its alpha, which stays at 0 in both halves.
TEST_F(EventSystemTest, InputBlockerSwallowsTouchesWhileItBlocks) {
    Object* item = Thing("Item", {0, 0});
    Listen(item);
    Object* canvas = MakeCanvas("UI");
    Object* blockAll = UiImage("BlockAll", canvas, {1920, 1080});
    auto* group = blockAll->AddBehaviour<Group>();
    group->SetAlpha(0);  // invisible, yet it takes the touch

    Tap({0, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(events->Raycast(ScreenAt({0, 0})), blockAll);

    group->SetBlocksRaycasts(false);
    Tap({0, 0});
    EXPECT_EQ(log, (Calls{"Item:down", "Item:up", "Item:click"}));
}

// Parent has no collider, so events can reach it only by going up from a child. A disabled
// collider or an inactive object takes Top out of the raycast, and Bottom gets the tap; a disabled
// recorder leaves Top hit.
TEST_F(EventSystemTest, InactiveOrDisabledThingsAreIgnored) {
    Object* parent = Object::Create("Parent");
    Listen(parent);
    Object* top = Thing("Top", {0, 0}, "Default", 2, parent);
    Recorder* topRecorder = Listen(top);
    Object* bottom = Thing("Bottom", {0, 0}, "Default", 1);
    Listen(bottom);

    top->Get<BoxCollider2D>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(log, (Calls{"Bottom:down", "Bottom:up", "Bottom:click"}));

    log.clear();
    top->Get<BoxCollider2D>()->SetEnabled(true);
    top->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(log, (Calls{"Bottom:down", "Bottom:up", "Bottom:click"}));

    // Hit but not listening: its events go up to the parent, not down to what lies below.
    log.clear();
    top->SetActive(true);
    topRecorder->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(log, (Calls{"Parent:down", "Parent:up", "Parent:click"}));
}

// The item covers x from 1.5 to 3.5, so the tap at 0.5 misses it. The tap at 2.5 is inside the
// strip's own rectangle, which reaches to 4, but outside the viewport, which ends at 1.
TEST_F(EventSystemTest, MaskedOutPartOfAGraphicIsNotHit) {
    Object* item = Thing("Item", {2.5f, 0});
    Listen(item);
    Object* canvas = MakeCanvas("UI");
    Object* viewport = Object::Create("Viewport", canvas);
    viewport->AddBehaviour<RectTransform>()->SetSize({216, 216});  // 2 x 2 world units around the centre
    viewport->AddBehaviour<Mask>();
    Object* strip = UiImage("Strip", viewport, {864, 108});  // 8 x 1 units, mostly outside the mask
    Listen(strip);

    Tap({0.5f, 0});
    EXPECT_EQ(log, (Calls{"Strip:down", "Strip:up", "Strip:click"}));
    log.clear();
    Tap({2.5f, 0});  // the strip is drawn there but clipped away: the item below takes it
    EXPECT_EQ(log, (Calls{"Item:down", "Item:up", "Item:click"}));
}

TEST_F(EventSystemTest, TapIsDownUpClick) {
    Object* item = Thing("Item", {0, 0});
    Recorder* r = Listen(item);
    Down({0.2f, 0});
    EXPECT_EQ(events->CurrentPressed(), item);
    Move({0.25f, 0});  // 5 pixels: under the threshold
    Up({0.25f, 0});
    EXPECT_EQ(log, (Calls{"Item:down", "Item:up", "Item:click"}));
    EXPECT_EQ(events->CurrentPressed(), nullptr);
    // The third event is the click: it keeps the position of the press beside that of the release.
    ASSERT_EQ(r->events.size(), 3u);
    EXPECT_EQ(r->events[2].pressPosition, ScreenAt({0.2f, 0}));
    EXPECT_EQ(r->events[2].position, ScreenAt({0.25f, 0}));
    EXPECT_EQ(r->events[2].pressed, item);
    EXPECT_FALSE(r->events[2].dragging);
}

// The first move past the threshold, 21.6 pixels from the press, gives both begin and drag in one
// frame. At the release, up comes before end and no click follows.
TEST_F(EventSystemTest, DragIsDownBeginDragsUpEndWithoutClick) {
    Object* item = Thing("Item", {0, 0});
    Recorder* r = Listen(item);
    Down({0, 0});
    Move({0.05f, 0});  // 5.4 pixels: not yet
    EXPECT_EQ(log, (Calls{"Item:down"}));
    Move({0.2f, 0});
    Move({0.4f, 0.1f});
    Up({0.4f, 0.1f});
    EXPECT_EQ(log, (Calls{"Item:down", "Item:begin", "Item:drag", "Item:drag", "Item:up", "Item:end"}));
    ASSERT_EQ(r->events.size(), 6u);
    EXPECT_TRUE(r->events[1].dragging);
    // The fourth event is the second drag. Its delta counts from the previous pointer position,
    // not from the press.
    EXPECT_EQ(r->events[3].delta, ScreenAt({0.4f, 0.1f}) - ScreenAt({0.2f, 0}));
    EXPECT_EQ(r->events[5].pressPosition, ScreenAt({0, 0}));
}

// Half the usual height gives a threshold of 5 pixels. Positions are raw pixels around the new
// centre (480, 270): a move of 4 starts nothing, a move of 6 starts the drag.
TEST_F(EventSystemTest, DragThresholdFollowsTheScreenHeight) {
    Screen::SetSize(960, 540);
    EXPECT_FLOAT_EQ(events->DragThreshold(), 5.0f);
    Listen(Thing("Item", {0, 0}));
    Input::InjectPointerDown({480, 270});
    Step();
    Input::InjectPointerMove({484, 270});
    Step();
    EXPECT_EQ(log, (Calls{"Item:down"}));
    Input::InjectPointerMove({486, 270});
    Step();
    EXPECT_EQ(log, (Calls{"Item:down", "Item:begin", "Item:drag"}));

    events->SetDragThresholdForTesting(100.0f);
    EXPECT_FLOAT_EQ(events->DragThreshold(), 100.0f);
}

// The pointer travels 172.8 pixels, far past the threshold, but stays inside the box, and nothing
// from the button upwards handles drags, so the press survives as a click.
TEST_F(EventSystemTest, WithoutADragHandlerAFarReleaseStillClicks) {
    Listen(Thing("Button", {0, 0}), PointerDown | PointerUp | PointerClick);
    Down({-0.8f, 0});
    Move({0.8f, 0});
    Up({0.8f, 0});
    EXPECT_EQ(log, (Calls{"Button:down", "Button:up", "Button:click"}));
}

// The up event still goes to the pressed object after the pointer has left it; only the click is
// lost. Coming back before the release restores it. Enter is logged on that return, not at the
// first press.
TEST_F(EventSystemTest, LeavingThePressedObjectCancelsTheClick) {
    Listen(Thing("Button", {0, 0}));
    // Longer than any distance on this screen. Without it, the move of 324 pixels would start a
    // drag, since the recorder handles drags too.
    events->SetDragThresholdForTesting(10000.0f);  // a slide, never a drag
    Down({0, 0});
    Move({3, 0});
    Up({3, 0});
    EXPECT_EQ(log, (Calls{"Button:down", "Button:exit", "Button:up"}));

    log.clear();
    Down({0, 0});
    Move({3, 0});
    Move({0.5f, 0});
    Up({0.5f, 0});
    EXPECT_EQ(log, (Calls{"Button:down", "Button:exit", "Button:enter", "Button:up", "Button:click"}));
}

// The icon is what the raycast hits, yet each kind of event looks for its own handler from there
// upwards: presses stop at the button, drags pass it and reach the list.
TEST_F(EventSystemTest, EachKindBubblesToItsNearestHandler) {
    Object* list = Object::Create("List");
    Listen(list, PointerBeginDrag | PointerDrag | PointerEndDrag);
    Object* button = Thing("Button", {0, 0}, "Default", 0, list);
    Listen(button, PointerDown | PointerUp | PointerClick);
    Object* icon = Thing("Icon", {0, 0}, "Default", 1, button);  // hit first, handles nothing
    ASSERT_EQ(events->Raycast(ScreenAt({0, 0})), icon);

    Tap({0, 0});
    EXPECT_EQ(log, (Calls{"Button:down", "Button:up", "Button:click"}));

    // The list takes the drag; the button's press ends when the drag starts, and it never clicks.
    log.clear();
    Down({0, 0});
    Move({0.5f, 0});
    Move({0.6f, 0});
    Up({0.6f, 0});
    // The button's up comes before the list's begin, at the start of the drag rather than at the
    // release. Compare an object that handles both itself: its up waits for the release.
    EXPECT_EQ(log, (Calls{"Button:down", "Button:up", "List:begin", "List:drag", "List:drag", "List:end"}));
}

// Left ends at x = -1 and Right starts at 1, so press and release hit different handlers and
// neither clicks.
TEST_F(EventSystemTest, ClickNeedsTheReleaseOverTheSameHandler) {
    Listen(Thing("Left", {-2, 0}), PointerClick);
    Listen(Thing("Right", {2, 0}), PointerClick);
    Down({-2, 0});
    Up({2, 0});
    EXPECT_TRUE(log.empty());

    // A release on another part of the same button counts.
    Object* button = Object::Create("Button");
    Listen(button, PointerClick);
    Thing("PartA", {0, 3}, "Default", 0, button);
    Thing("PartB", {1.9f, 3}, "Default", 0, button);
    // This point is on PartA and the release at 2.5 is on PartB alone, which covers 0.9 to 2.9.
    // The objects hit differ, but both lead up to the same button, and that is what counts for a
    // click.
    Down({-0.5f, 3});
    Up({2.5f, 3});
    EXPECT_EQ(log, (Calls{"Button:click"}));
}

// The handler is checked again at the release, not just at the press: once disabled, the recorder
// gets neither up nor click.
TEST_F(EventSystemTest, ABehaviourDisabledDuringThePressGetsNothingMore) {
    Recorder* r = Listen(Thing("Item", {0, 0}));
    Down({0, 0});
    r->SetEnabled(false);
    Up({0, 0});
    EXPECT_EQ(log, (Calls{"Item:down"}));
}

TEST_F(EventSystemTest, OtherPointersAreIgnoredWhileOneIsDown) {
    Input::SetMultiTouch(true);  // the event system does not rely on Input's own filter
    Listen(Thing("Left", {-2, 0}));
    Listen(Thing("Right", {2, 0}));
    // The last value is the pointer's id. All five events arrive in one frame, with pointer 1
    // pressing, moving and releasing on Right while pointer 0 holds Left, so Right must log
    // nothing.
    Input::Inject({InputEvent::Kind::PointerDown, ScreenAt({-2, 0}), 0});
    Input::Inject({InputEvent::Kind::PointerDown, ScreenAt({2, 0}), 1});
    Input::Inject({InputEvent::Kind::PointerMove, ScreenAt({3, 0}), 1});
    Input::Inject({InputEvent::Kind::PointerUp, ScreenAt({2, 0}), 1});
    Input::Inject({InputEvent::Kind::PointerUp, ScreenAt({-2, 0}), 0});
    Step();
    EXPECT_EQ(log, (Calls{"Left:down", "Left:up", "Left:click"}));
}

// The panel covers x from -1 to 1 and the item 2 to 4. Over the item the answer is false although
// a raycast could hit its collider, and the point at -5 is over nothing. No press is needed: moves
// alone update the answer.
TEST_F(EventSystemTest, PointerOverUiMeansAGraphicNotACollider) {
    Thing("Item", {3, 0});
    Object* canvas = MakeCanvas("UI");
    UiImage("Panel", canvas, {216, 216});
    EXPECT_FALSE(events->IsPointerOverUi());  // no pointer yet
    Move({0, 0});
    EXPECT_TRUE(events->IsPointerOverUi());
    Move({3, 0});
    EXPECT_FALSE(events->IsPointerOverUi());
    Move({-5, 0});
    EXPECT_FALSE(events->IsPointerOverUi());
}

}  // namespace
}  // namespace engine
