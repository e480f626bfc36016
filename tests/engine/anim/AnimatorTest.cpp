/*
 * Runs an Animator in a small world and checks its states, poses and events frame by frame. The
 * fixture writes the clips and a Popup controller, builds Panel with a child Body and grandchild
 * Glow, and starts the animator in Hidden. Tests then set parameters or call Play and advance the
 * world in steps of 1/60 s, during which the AnimationSystem moves the animators on. The results
 * show up in the state name, in the transforms, in Fader's alpha and in the calls EventLog
 * records, so most expected numbers are step counts.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/anim/AnimAssets.h"

namespace engine {
namespace {

// At this step a clip of 0.5 s takes 30 steps and an event at 0.25 s falls on step 15.
constexpr float kStep = 1.0f / 60;

// Takes the animation events the clips send and notes the frame of each.
class EventLog : public Behaviour {
public:
    // Clip events and SendMessage find a method by its name as text, so a handler must be listed
    // here under the name the clips use.
    static void Describe(ClassInfo<EventLog>& info) {
        info.Message("MenuOpened", &EventLog::MenuOpened);
        info.Message("Say", &EventLog::Say);
        info.Message("Hide", &EventLog::Hide);
    }
    void MenuOpened() { calls.push_back("MenuOpened@" + std::to_string(Time::FrameCount())); }
    void Say(const std::string& text) { calls.push_back(text + "@" + std::to_string(Time::FrameCount())); }
    // Switches off the object that carries the animator while that animator is still delivering
    // events. The call is recorded first, so the test can see that it arrived.
    void Hide() {
        calls.push_back("Hide@" + std::to_string(Time::FrameCount()));
        object().SetActive(false);
    }
    std::vector<std::string> calls;
};

// A behaviour with an animated property, as images and texts have.
class Fader : public Behaviour {
public:
    // Returns false for a property it does not know, which tells the caller that nothing was set.
    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "color.a") return false;
        alpha = value;
        return true;
    }
    // The curves write values from 0 to 1, so -1 means that no curve has reached it yet.
    float alpha = -1;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        RegisterAnimClasses();
        ClassRegistry::Register<EventLog>("AnimTestEventLog");
        // Added before any animator exists, so the steps that follow have a system to move them
        // on.
        world.Add<AnimationSystem>();
        assets.Clip("Popup/Hidden", R"({"length": 0, "curves": [{"property": "scale.x", "keys": [[0, 0]]}]})");
        assets.Clip("Popup/Open", R"({"length": 0.5,
            "curves": [{"property": "scale.x", "keys": [[0, 0], [0.5, 1]]},
                       {"path": "Body", "property": "rotation", "keys": [[0, 90], [0.5, 0]]},
                       {"path": "Body", "property": "color.a", "keys": [[0, 0], [0.25, 1]]},
                       {"path": "Body/Glow", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
            "events": [{"time": 0.25, "method": "Say", "argument": "half"}, {"time": 0.5, "method": "MenuOpened"}]})");
        assets.Clip("Popup/Shown", R"({"length": 1, "curves": [{"property": "scale.x", "keys": [[0, 1]]}]})");
        // The event sits exactly at the end of the clip. The Close state plays at speed 0.5, so it
        // is due after 0.5 s of world time, not 0.25 s.
        assets.Clip("Popup/Close", R"({"length": 0.25, "events": [{"time": 0.25, "method": "Hide"}]})");
        assets.Clip("Popup/Blink", R"({"length": 0.5, "loop": true,
            "curves": [{"property": "position.y", "keys": [[0, 0], [0.25, 2], [0.5, 0]]}],
            "events": [{"time": 0.1, "method": "Say", "argument": "blink"}]})");
        // Blink can be entered from any state and left only for Hidden. Empty has no clip and no
        // transition leads to it, so tests reach it with Play.
        assets.Controller("Popup", R"({
            "parameters": [{"name": "tOpen", "type": "trigger"}, {"name": "tClose", "type": "trigger"},
                           {"name": "bTimerBlink", "type": "bool"}],
            "defaultState": "Hidden",
            "states": [{"name": "Hidden", "clip": "Popup/Hidden"}, {"name": "Open", "clip": "Popup/Open"},
                       {"name": "Shown", "clip": "Popup/Shown"}, {"name": "Close", "clip": "Popup/Close", "speed": 0.5},
                       {"name": "Blink", "clip": "Popup/Blink"}, {"name": "Empty"}],
            "transitions": [
                {"from": "Hidden", "to": "Open", "conditions": [{"parameter": "tOpen"}]},
                {"from": "Open", "to": "Shown", "hasExitTime": true, "exitTime": 1},
                {"from": "Shown", "to": "Close", "conditions": [{"parameter": "tClose"}]},
                {"from": "any", "to": "Blink", "conditions": [{"parameter": "bTimerBlink"}]},
                {"from": "Blink", "to": "Hidden", "conditions": [{"parameter": "bTimerBlink", "value": false}]}]})");

        // The names and nesting must match the curve paths in the clips: Body is looked up below
        // Panel, and Body/Glow below that. An empty path means Panel itself, which holds the
        // animator.
        panel = Object::Create("Panel");
        body = Object::Create("Body", panel);
        glow = Object::Create("Glow", body);
        fader = body->AddBehaviour<Fader>();
        log = panel->AddBehaviour<EventLog>();
        animator = panel->AddBehaviour<Animator>();
        // Comes last, when the files are written and the children exist.
        animator->SetController("Popup");
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }

    // Members are destroyed in reverse order, so the asset files and root outlive the world and
    // its animators.
    AnimAssets assets;
    World world;
    Object* panel = nullptr;
    Object* body = nullptr;
    Object* glow = nullptr;
    Fader* fader = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    // True straight after SetController, before any step has run.
    ASSERT_TRUE(animator->IsReady());
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0);
    Steps(3);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, TriggerChangesStateOnTheNextAnimationStepAndIsUsedUp) {
    animator->SetTrigger("tOpen");
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    // The step that enters a state also advances it, so after one step the time is 1/60 s of 0.5
    // s, about 0.033, and not 0.
    EXPECT_NEAR(animator->NormalizedTime(), kStep / 0.5f, 1e-5f);
    // Reading the trigger as a bool shows that the transition cleared it.
    EXPECT_FALSE(animator->GetBool("tOpen"));
}

TEST_F(AnimatorTest, ExitTimeTransitionFollowsTheClipsEnd) {
    animator->SetTrigger("tOpen");
    // Step 1 enters Open and already counts, so step 30 lands on the end. The exit is tested at
    // the start of the following step, which lets the final pose be shown for a frame before Shown
    // takes over on step 31.
    Steps(30);  // 0.5 s: the clip's end
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_NEAR(animator->NormalizedTime(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1);
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    // Shown has no exit: it stays, however long.
    Steps(200);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesIt) {
    animator->SetTrigger("tClose");  // Hidden has no tClose transition
    Steps(5);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    animator->SetTrigger("tOpen");
    // The unused tClose is still pending after Hidden and Open. Thirty steps play Open and the
    // next enters Shown; Close follows one step later, so a single step does not run through both
    // transitions.
    Steps(31);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Close");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    animator->SetTrigger("tOpen");
    // Set and reset happen between two steps, so the animator never sees the trigger.
    animator->ResetTrigger("tOpen");
    Steps(10);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, BoolEntersAndLeavesALoopingState) {
    animator->SetBool("bTimerBlink", true);
    EXPECT_TRUE(animator->GetBool("bTimerBlink"));
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Blink");
    // A bool stays set; the any-state transition does not restart the state it leads to.
    Steps(45);
    EXPECT_EQ(animator->CurrentStateName(), "Blink");
    // Normalised time keeps counting through loops and is not wrapped: 46 steps are 0.7667 s,
    // which over 0.5 s gives about 1.533. The position curve uses the wrapped time and comes to
    // about 1.867.
    EXPECT_NEAR(animator->NormalizedTime(), 46 * kStep / 0.5f, 1e-4f);
    // 46 frames = 0.7667 s: 0.2667 s into the second loop, on the way down from 2 at 0.25 s.
    EXPECT_NEAR(panel->LocalPosition().y, 2.0f - 2.0f * (46 * kStep - 0.75f) / 0.25f, 1e-3f);
    animator->SetBool("bTimerBlink", false);
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, StateLengthIsTheClipsLengthOverItsSpeed) {
    // Play takes effect at once, so the length can be read without a step.
    animator->Play("Close");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);  // 0.25 s at half speed
    animator->Play("Open");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.5f);
    animator->Play("Empty");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0);
    // A state with no clip has nothing left to play and counts as finished. Reporting 1 also
    // avoids dividing by a length of 0.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
}

// The number after the @ is the frame count, so these values rely on it starting from zero for
// each test and rising by one with each step.
TEST_F(AnimatorTest, EventsFireOnceOnTheFrameTheirTimeIsReached) {
    animator->SetTrigger("tOpen");
    Steps(14);
    EXPECT_TRUE(log->calls.empty());
    Steps(1);  // 0.25 s
    EXPECT_EQ(log->calls, std::vector<std::string>{"half@15"});
    Steps(15);  // 0.5 s: the end of the clip
    EXPECT_EQ(log->calls, (std::vector<std::string>{"half@15", "MenuOpened@30"}));
    // By now the animator is in Shown, whose clip has no events, and the events of Open must not
    // come again.
    Steps(120);
    EXPECT_EQ(log->calls.size(), 2u);
}

TEST_F(AnimatorTest, LoopingClipSendsItsEventsEveryCycle) {
    animator->SetBool("bTimerBlink", true);
    // A cycle is 30 steps and the event is due 6 steps into it, so the frames are 6, 36, 66 and
    // 96.
    Steps(120);  // 2 s = four cycles, the event at 0.1 s of each
    EXPECT_EQ(log->calls, (std::vector<std::string>{"blink@6", "blink@36", "blink@66", "blink@96"}));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesStatesPosesAndEvents) {
    animator->SetTrigger("tOpen");
    Steps(10);
    const float scale = panel->LocalScale().x;
    Time::SetTimeScale(0);
    // Frames are still counted while scaled time stands still. That is why the events below come
    // at 10 + 120 + 5 = 135 and 10 + 120 + 20 = 150.
    Steps(120);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(panel->LocalScale().x, scale);
    EXPECT_TRUE(log->calls.empty());
    Time::SetTimeScale(1);
    Steps(20);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"half@135", "MenuOpened@150"}));
}

// The events come on frames 15 and 30, the same as at normal speed, so the time scale has no
// effect in this mode.
TEST_F(AnimatorTest, UnscaledAnimatorRunsAtTimeScaleZero) {
    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    Time::SetTimeScale(0);
    animator->SetTrigger("tOpen");
    Steps(30);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"half@15", "MenuOpened@30"}));
}

TEST_F(AnimatorTest, CurvesPoseTheObjectAndItsChildrenAtMidTimes) {
    animator->SetTrigger("tOpen");
    // At 0.1 s the scale is 0.1 / 0.5 = 0.2, the rotation has covered a fifth of the way from 90
    // to 0, which leaves 72, and alpha is 0.1 / 0.25 = 0.4.
    Steps(6);  // 0.1 s
    EXPECT_NEAR(panel->LocalScale().x, 0.2f, 1e-4f);
    EXPECT_NEAR(body->LocalRotation(), 72.0f, 1e-3f);
    EXPECT_NEAR(fader->alpha, 0.4f, 1e-4f);
    // At 0.3 s the alpha curve is past its last key at 0.25 s and holds 1, while the other two
    // still move.
    Steps(12);  // 0.3 s
    EXPECT_NEAR(panel->LocalScale().x, 0.6f, 1e-4f);
    EXPECT_NEAR(body->LocalRotation(), 36.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
}

TEST_F(AnimatorTest, ActiveCurveSwitchesAChildByPath) {
    // Switched on beforehand, so the first step has to turn it off and the check below cannot pass
    // by chance.
    glow->SetActive(true);
    animator->SetTrigger("tOpen");
    Steps(1);
    EXPECT_FALSE(glow->ActiveSelf());
    Steps(13);  // 14 frames: before 0.25 s
    // Linear reading would give about 0.93 here. The active curve has to be read in steps, so the
    // child stays off until the key at 0.25 s is reached.
    EXPECT_FALSE(glow->ActiveSelf());
    Steps(1);
    EXPECT_TRUE(glow->ActiveSelf());
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    // Half of 0.5 s puts the start at 0.25 s, exactly on the Say event. The end is then 15 steps
    // away instead of 30.
    animator->Play("Open", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    Steps(1);
    // The event at exactly the start time is due; nothing before it.
    EXPECT_EQ(log->calls, std::vector<std::string>{"half@1"});
    Steps(14);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"half@1", "MenuOpened@15"}));
}

TEST_F(AnimatorTest, EventThatDeactivatesTheObjectEndsTheStepAndReactivationRestarts) {
    animator->Play("Close");
    Steps(30);  // 0.25 s at half speed
    EXPECT_EQ(log->calls, std::vector<std::string>{"Hide@30"});
    EXPECT_FALSE(panel->ActiveSelf());
    // The panel is inactive during these steps, so they must not move its animator on.
    Steps(10);
    panel->SetActive(true);
    // Activation puts the animator back in its default state at once, before any step. A trigger
    // set straight afterwards must not be wiped by a later restart, which the next lines check.
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    animator->SetTrigger("tOpen");  // right after activation, as a menu opens its popup
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    Log::StartCapture();
    animator->SetTrigger("tNope");
    // The same unknown name again adds no second line, while the unknown state below is a separate
    // problem and gets its own.
    animator->SetTrigger("tNope");
    animator->Play("Nowhere");
    // The capture ends before the assertions, because a failing ASSERT returns from the test and
    // would leave it running.
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no parameter 'tNope'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no state 'Nowhere'"), std::string::npos) << lines[1];
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, MissingControllerIsOneLineAndTheAnimatorDoesNothing) {
    Object* other = Object::Create("Other");
    Log::StartCapture();
    // Created inside the capture, so a line logged for an animator that has no controller yet
    // would also break the count of one.
    auto* broken = other->AddBehaviour<Animator>();
    broken->SetController("UI/Missing");
    // Without a controller no name can be found, yet these calls must stay silent; the one line
    // about the missing file already explains them.
    broken->SetTrigger("tOpen");
    broken->Play("Open");
    Steps(5);
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Other'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("controller"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(assets.FileOf("anim/UI/Missing.controller.json")), std::string::npos) << lines[0];
    EXPECT_FALSE(broken->IsReady());
    EXPECT_EQ(broken->CurrentStateName(), "");
    EXPECT_FLOAT_EQ(broken->CurrentStateLength(), 0);
}

TEST_F(AnimatorTest, CurveOnAMissingChildIsLoggedOnceAndTheRestStillPlays) {
    // The curve with the missing child comes first, so the scale of 2 on Panel proves that the
    // rest of the list is still applied. Five steps with one logged line show that the failed
    // lookup is not reported on each step.
    assets.Clip("Stray", R"({"length": 1, "curves": [{"path": "Nobody", "property": "scale.y", "keys": [[0, 3]]},
                                                     {"property": "scale.y", "keys": [[0, 2]]}]})");
    assets.Controller("Stray", R"({"states": [{"name": "S", "clip": "Stray"}]})");
    Log::StartCapture();
    // Replaces the Popup controller that the fixture has set.
    animator->SetController("Stray");
    Steps(5);
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Nobody"), std::string::npos) << lines[0];
    EXPECT_FLOAT_EQ(panel->LocalScale().y, 2);
}

TEST_F(AnimatorTest, SceneFileNamesReachTheAnimator) {
    const ClassDescriptor* d = ClassRegistry::Find("Animator");
    ASSERT_TRUE(d);
    // Scene files refer to these fields by text, so renaming one in the class description would
    // break existing scenes without a compile error.
    EXPECT_TRUE(d->FindField("controller"));
    EXPECT_TRUE(d->FindField("updateMode"));
    panel->SendMessage("SetTrigger", std::string("tOpen"));
    Steps(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    panel->SendMessage("Play", std::string("Blink"));
    // Checked without a step in between: bTimerBlink is not set, so the next step would lead from
    // Blink back to Hidden.
    EXPECT_EQ(animator->CurrentStateName(), "Blink");
}

}  // namespace
}  // namespace engine
