/*
 * A real button in a small UI world is driven with injected pointer events, and a probe behaviour
 * records the messages that arrive. The fixture puts the button at the screen's centre with one
 * binding to the probe; tests then add bindings, change whether it is interactable, or load a
 * second button from JSON. Input takes effect when the world steps, so each injected event is
 * followed by a step before anything is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiClasses.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

// Records the named messages a button sends.
class ClickProbe : public Behaviour {
public:
    // Bindings find these methods by the registered text, which need not match the method's name:
    // "btnPauseClick" runs Pause. The binding's argument has to suit the parameter, such as a
    // number for Count.
    static void Describe(ClassInfo<ClickProbe>& info) {
        info.Message("btnPauseClick", &ClickProbe::Pause);
        info.Message("Count", &ClickProbe::Count);
        info.Message("Say", &ClickProbe::Say);
        info.Message("Pick", &ClickProbe::Pick);
    }
    void Pause() { calls.push_back("pause"); }
    void Count(int n) { calls.push_back("count " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("say " + s); }
    void Pick(Object* o) { calls.push_back("pick " + o->Name()); }
    std::vector<std::string> calls;
};

constexpr float kStep = 1.0f / 60;

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        // At 1920 x 1080 the canvas scale is 1, so design and screen pixels agree. The 200 x 100
        // button covers 860 to 1060 across and 490 to 590 down, and {960, 540} is its centre.
        Screen::SetSize(1920, 1080);
        StartWorld(0, 0);
        RegisterUiClasses();
        ClassRegistry::Register<ClickProbe>("ClickProbe");
        world->Add<EventSystem>();
        probe = Object::Create("Receiver")->AddBehaviour<ClickProbe>();
        RectTransform* rect = AddRect("Pause", {200, 100});
        image = rect->object().AddBehaviour<Image>();
        button = rect->object().AddBehaviour<Button>();
        button->AddBinding({probe->object().GetRef(), "btnPauseClick", {}});
        world->Step(kStep);
    }
    // Press and release go into separate steps, so the button is seen held for one frame before it
    // is let go.
    void Tap(Vec2 screen) {
        Input::InjectPointerDown(screen);
        world->Step(kStep);
        Input::InjectPointerUp(screen);
        world->Step(kStep);
    }
    ClickProbe* probe = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, AClickSendsEveryBindingInOrder) {
    button->AddBinding({probe->object().GetRef(), "Count", 3});
    button->AddBinding({probe->object().GetRef(), "Say", std::string("hi")});
    button->AddBinding({probe->object().GetRef(), "Pick", canvasObject->GetRef()});
    // A message that no behaviour takes and a binding without a target are both passed over, so
    // five added bindings and the fixture's own give four calls.
    button->AddBinding({probe->object().GetRef(), "NobodyHasThis", {}});
    button->AddBinding({Ref<Object>(), "btnPauseClick", {}});
    Tap({960, 540});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"pause", "count 3", "say hi", "pick Canvas"}));
    // This is 240 pixels right of the centre, beyond the button's half width of 100.
    Tap({1200, 540});
    EXPECT_EQ(probe->calls.size(), 4u) << "a tap beside the button";
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresClicksAndLooksDisabled) {
    button->SetInteractable(false);
    Tap({960, 540});
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(image->Tint(), button->DisabledColor());
    // Clicking from code obeys the flag just as a tap does.
    button->InvokeClick();
    EXPECT_TRUE(probe->calls.empty());
    button->SetInteractable(true);
    EXPECT_EQ(image->Tint(), button->NormalColor());
    Tap({960, 540});
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(ButtonTest, AGroupAboveThatIsNotInteractableDisablesIt) {
    Group* group = canvasObject->AddBehaviour<Group>();
    group->SetInteractable(false);
    // A change in a group above reaches the button's tint by way of a step, whereas the button's
    // own SetInteractable(true) shows at once in the test above.
    world->Step(kStep);
    EXPECT_EQ(image->Tint(), button->DisabledColor());
    EXPECT_FALSE(button->IsInteractable());
    Tap({960, 540});
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(ButtonTest, PressedTintWhileHeldAndSlidingOffCancels) {
    Input::InjectPointerDown({960, 540});
    world->Step(kStep);
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(image->Tint(), button->PressedColor());
    Input::InjectPointerMove({1500, 540});
    world->Step(kStep);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(image->Tint(), button->NormalColor());
    Input::InjectPointerUp({1500, 540});
    world->Step(kStep);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(ButtonTest, BindingsFromASceneFile) {
    RectTransform* rect = AddRect("Loaded", {100, 100}, {500, 0});
    rect->object().AddBehaviour<Image>();
    // Adding by name goes through the class registry, the way a scene file does.
    Behaviour* loaded = rect->object().AddBehaviour("Button");
    ASSERT_NE(loaded, nullptr) << "registered by RegisterUiClasses";
    FieldRecorder fields;
    fields.Read(*loaded, R"({"onClick": [
        {"target": "Receiver", "method": "Count", "argument": 7},
        {"target": "Receiver", "method": "Say", "argument": "go"},
        {"target": "Receiver", "method": "Pick", "argument": {"object": "Canvas/Pause"}}],
        "pressedColor": "#808080"})");
    EXPECT_TRUE(fields.errors.empty()) << fields.errors.front();
    // The loaded button sits 500 to the right, covering 1410 to 1510, so this tap misses the
    // fixture's button and no "pause" is recorded.
    Tap({960 + 500, 540});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"count 7", "say go", "pick Pause"}));

    FieldRecorder bad;
    // Three faulty entries give three errors: one has no method, one names a target that does not
    // exist, and one has an array as its argument.
    bad.Read(*loaded, R"({"onClick": [{"target": "Receiver"}, {"method": "Count", "target": "Nowhere"},
                                       {"target": "Receiver", "method": "Count", "argument": [1, 2]}]})");
    EXPECT_EQ(bad.errors.size(), 3u);
}

}  // namespace
}  // namespace engine::uitest
