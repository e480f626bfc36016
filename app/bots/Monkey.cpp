#include "app/bots/Monkey.h"

#include <algorithm>
#include <cmath>
#include <stack>

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Group.h"
#include "game/navigation/EscapeButtonManager.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

// Past these the state is stuck, not on its way: the longest popup animation and the blocker's own
// three seconds after a pause, with room to spare.
constexpr double kLongestPopUpMove = 2.0;
constexpr double kLongestBlockWithoutPopUp = 5.0;
constexpr double kLongestFrame = 0.1;

const char* const kEndPopUps[] = {"PopUpLevelCompleted", "PopUpLevelFailed", "PopUpWIN"};
// Screen shapes a phone or tablet may take, portrait ones included.
const std::pair<int, int> kScreens[] = {{1920, 1080}, {1440, 1080}, {2376, 1080}, {800, 600},
                                        {1080, 1920}, {2732, 2048}, {640, 480}};

// Counts the task reports of one visit of the room beside the room controller.
class MonkeyProbe : public Behaviour {
public:
    int reports = 0;
    void TaskCompleted(Vec3) { ++reports; }
    static void Describe(ClassInfo<MonkeyProbe>& info) { info.Message("TaskCompleted", &MonkeyProbe::TaskCompleted); }
};

// The back-key entries from the bottom up; the stack itself shows only its top.
struct BackKeyEntries : std::stack<std::string> {
    static const container_type& Of(const std::stack<std::string>& stack) { return stack.*&BackKeyEntries::c; }
};

// The popup a back-key entry closes, "" for a screen's own entry.
std::string PopUpOfEntry(const std::string& entry) {
    const auto [name, param] = EscapeButtonManager::SplitEntry(entry);
    if (name == "ClosePopUpMenuEsc") return param;
    if (entry == "btnCloseMoreAppsClick") return "PopUpCrossPromotion";
    return "";
}

}  // namespace

Monkey::Monkey(long events, std::uint64_t seed, Hand hand) : events_(events), seed_(seed), hand_(hand), random_(seed) {
    ClassRegistry::Register<MonkeyProbe>("MonkeyProbe");
}

Vec2 Monkey::RandomPoint() {
    return {random_.Range(0.0f, static_cast<float>(Screen::Width() - 1)),
            random_.Range(0.0f, static_cast<float>(Screen::Height() - 1))};
}

// The screen point of something a player would aim at: an item, a tool, a button.
std::optional<Vec2> Monkey::PointOnSomethingShown() {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    std::vector<const Object*> targets;
    World::Current().VisitActive([&](Object& o) {
        const Collider2D* collider = o.Get<Collider2D>();
        const Button* button = o.Get<Button>();
        if ((collider && collider->Enabled()) || (button && button->Interactable())) targets.push_back(&o);
        return true;
    });
    if (targets.empty()) return std::nullopt;
    const Object* target = targets[static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())))];
    return camera->WorldToScreen(target->Position()) + Vec2{random_.Range(-20.0f, 20.0f), random_.Range(-20.0f, 20.0f)};
}

// How many frames a step lasts: mostly up to `few`, one time in ten up to `many`. Long waits and
// holds let animations, timers and the clock run out; short ones send the next touch into whatever
// is still moving. A frame spent idle tests nothing a shorter wait would not, so long ones are the
// exception and a run covers ten times the events in the same time.
int Monkey::Frames(int few, int many) {
    return random_.Value() < 0.9f ? random_.Range(0, few + 1) : random_.Range(few + 1, many + 1);
}

// An event is planned as its steps, one per frame; waits between them let animations run.
void Monkey::PlanNextEvent(World&) {
    ++sent_;
    const auto aim = [&]() {
        return random_.Value() < 0.6f ? PointOnSomethingShown().value_or(RandomPoint()) : RandomPoint();
    };
    const auto wait = [&](int frames) {
        for (int i = 0; i < frames; ++i) steps_.push_back({StepKind::Wait, {}});
    };
    const int kind = random_.Range(0, 100);
    std::vector<Step> plan;
    if (kind < 35) {  // a tap
        const Vec2 at = aim();
        plan = {{StepKind::Down, at}, {StepKind::Up, at}};
    } else if (kind < 70) {  // a drag of any length, to anywhere or onto something, flicked or slow
        const Vec2 from = aim(), to = random_.Value() < 0.5f ? aim() : RandomPoint();
        const int moves = 1 + Frames(5, 90);
        plan.push_back({StepKind::Down, from});
        for (int i = 1; i <= moves; ++i)
            plan.push_back({StepKind::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves))});
        plan.push_back({StepKind::Up, to});
    } else if (kind < 80) {  // a press held, then let go where it began
        const Vec2 at = aim();
        plan.push_back({StepKind::Down, at});
        for (int i = 1 + Frames(30, 240); i > 0; --i) plan.push_back({StepKind::Wait, {}});
        plan.push_back({StepKind::Up, at});
    } else if (kind < 90) {
        plan = {{StepKind::Back, {}}};
    } else if (kind < 95) {  // to the background and back
        plan.push_back({StepKind::Pause, {}});
        for (int i = 1 + Frames(10, 120); i > 0; --i) plan.push_back({StepKind::Wait, {}});
        plan.push_back({StepKind::Resume, {}});
    } else {
        const auto [w, h] = kScreens[static_cast<size_t>(random_.Range(0, static_cast<int>(std::size(kScreens))))];
        plan = {{StepKind::Resize, {}, w, h}};
    }
    wait(Frames(2, 30));
    // steps_ is taken from the back.
    steps_.insert(steps_.end(), plan.rbegin(), plan.rend());
}

void Monkey::BeforeFrame(World& world) {
    if (Finished()) return;
    if (steps_.empty()) PlanNextEvent(world);
    const Step step = steps_.back();
    steps_.pop_back();
    switch (step.kind) {
        case StepKind::Down:
            hand_.Down(step.at);
            break;
        case StepKind::Move:
            hand_.Move(step.at);
            break;
        case StepKind::Up:
            hand_.Up(step.at);
            break;
        case StepKind::Back:
            hand_.Back();
            break;
        case StepKind::Pause:
            hand_.SetAppPaused(world, true);
            break;
        case StepKind::Resume:
            hand_.SetAppPaused(world, false);
            break;
        case StepKind::Resize:
            hand_.SetScreen(step.width, step.height);
            break;
        case StepKind::Wait:
            break;
    }
}

void Monkey::Fail(const std::string& rule) {
    if (!fault_) fault_ = "monkey: seed " + std::to_string(seed_) + ", event " + std::to_string(sent_) + ": " + rule;
}

void Monkey::AfterFrame(World& world, double frameSeconds) {
    Camera* camera = Camera::Main();
    Object* cameraObject = camera ? &camera->object() : nullptr;
    if (cameraObject != camera_.Get()) {
        // A new screen: its first frame includes building it, and its rules start afresh.
        camera_ = cameraObject ? cameraObject->GetRef() : Ref<Object>();
        inRoom_ = SceneManager::ActiveSceneName() == "Room";
        Object* canvas = world.Find("Canvas");
        popUps_ = canvas && canvas->FindChild("PopUps") ? canvas->FindChild("PopUps")->GetRef() : Ref<Object>();
        blocker_ = canvas && canvas->FindChild("BlockAll") ? canvas->FindChild("BlockAll")->GetRef() : Ref<Object>();
        endPopUpsOpened_ = 0;
        endPopUpsShown_.clear();
        blockerUpSince_ = -1;
        popUpStateSince_.clear();
        if (cameraObject && inRoom_) cameraObject->AddBehaviour<MonkeyProbe>();
        const std::string& screen = SceneManager::ActiveSceneName();
        Log::Line("monkey: event " + std::to_string(sent_) + " on " + screen);
        if (std::find(screensSeen_.begin(), screensSeen_.end(), screen) == screensSeen_.end())
            screensSeen_.push_back(screen);
        return;
    }
    if (frameSeconds > kLongestFrame)
        Fail("a frame of game logic took " + std::to_string(static_cast<int>(frameSeconds * 1000)) + " ms");
    if (world.AppPaused()) return;
    if (inRoom_) CheckLevel();
    const double now = Time::GameTime();
    CheckBlocker(now);
    CheckPopUps(now);
    CheckBackKeyEntries();
}

void Monkey::CheckLevel() {
    if (GameData::CompletedTasks > GameData::TotalTasks)
        Fail("the count " + std::to_string(GameData::CompletedTasks) + " exceeds the total " +
             std::to_string(GameData::TotalTasks));
    const Object* cameraObject = camera_.Get();
    const MonkeyProbe* probe = cameraObject ? cameraObject->Get<MonkeyProbe>() : nullptr;
    if (probe && probe->reports > GameData::TotalTasks)
        Fail(std::to_string(probe->reports) + " task reports for " + std::to_string(GameData::TotalTasks) +
             " tasks: an item reported twice");
    Object* popUps = popUps_.Get();
    for (const char* name : kEndPopUps) {
        Object* p = popUps ? popUps->FindChild(name) : nullptr;
        const bool shown = p && p->ActiveSelf();
        const bool counted = std::find(endPopUpsShown_.begin(), endPopUpsShown_.end(), name) != endPopUpsShown_.end();
        if (shown && !counted) {
            endPopUpsShown_.push_back(name);
            if (++endPopUpsOpened_ > 1) Fail(std::string("a second end popup (") + name + ") in one level");
        }
    }
}

void Monkey::CheckBlocker(double now) {
    Object* blockerObject = blocker_.Get();
    const Group* blocker = blockerObject ? blockerObject->Get<Group>() : nullptr;
    bool popUpOpen = false;
    if (Object* popUps = popUps_.Get()) {
        for (const auto& p : popUps->Children()) popUpOpen = popUpOpen || p->ActiveSelf();
    }
    if (!blocker || !blocker->BlocksRaycasts() || popUpOpen) {
        blockerUpSince_ = -1;
        return;
    }
    if (blockerUpSince_ < 0) blockerUpSince_ = now;
    if (now - blockerUpSince_ > kLongestBlockWithoutPopUp) Fail("the input blocker stays up with no popup to lower it");
}

void Monkey::CheckPopUps(double now) {
    Object* popUps = popUps_.Get();
    if (!popUps) return;
    for (const auto& p : popUps->Children()) {
        Animator* animator = p->ActiveSelf() ? p->Get<Animator>() : nullptr;
        const std::string state = animator ? animator->CurrentStateName() : "";
        const bool moving = animator && state != "Shown";
        auto since = std::find_if(popUpStateSince_.begin(), popUpStateSince_.end(),
                                  [&](const PopUpState& entry) { return entry.popUp == p.get(); });
        if (!moving) {
            if (since != popUpStateSince_.end()) popUpStateSince_.erase(since);
            continue;
        }
        if (since == popUpStateSince_.end() || since->state != state) {
            if (since != popUpStateSince_.end()) popUpStateSince_.erase(since);
            popUpStateSince_.push_back({p.get(), state, now});
            continue;
        }
        if (now - since->since > kLongestPopUpMove) Fail("popup " + p->Name() + " is left half open (" + state + ")");
    }
}

// Every popup entry on the back-key stack belongs to a popup that is open: a stale one would make
// the next press act on a popup that is gone, or lift a pause from under another.
void Monkey::CheckBackKeyEntries() {
    for (const std::string& entry : BackKeyEntries::Of(EscapeButtonManager::EscapeButonFunctionStack)) {
        const std::string popUp = PopUpOfEntry(entry);
        if (popUp.empty()) continue;
        const Object* p = World::Current().Find(popUp);
        if (!p || !p->ActiveInHierarchy()) Fail("the back-key stack holds '" + entry + "' for a popup that is closed");
    }
}

std::string Monkey::ScreensLine() const {
    std::string line = "monkey: screens seen:";
    for (const std::string& screen : screensSeen_) line += " " + screen;
    return line;
}

std::string Monkey::ResultLine() const {
    if (fault_) return *fault_;
    return "monkey: " + std::to_string(sent_) + " events, 0 faults";
}
