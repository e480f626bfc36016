#include "app/bots/Autoplay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>

#include "app/bots/Touch.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/content/ItemActions.h"
#include "game/content/ItemNames.h"
#include "game/content/ItemsData.h"
#include "game/content/RoomTable.h"
#include "game/state/PlayMode.h"

using engine::Object;
using engine::Vec2;
using engine::World;

namespace {

// Play starts a little after the room appears; a finger that tries earlier is ignored anyway.
constexpr double kFirstTouchAt = 2.2;
// Well after the timer's first tick and well before its countdown can start.
constexpr double kClockShownAfter = 0.5;
// How long the bot waits for the counter after a gesture before it tries that task again later.
constexpr int kResultTimeoutFrames = 240;
// Between two steps the hand fades before it moves and shows itself again 2 s later; gone for longer
// after the hint step, it is gone for good.
constexpr int kHandGoneForGoodFrames = 180;
constexpr int kDragFrames = 10;
constexpr int kMaxAttempts = 6;

const char* ToolFor(const std::string& tool) {
    if (tool == "duster") return "Duster";
    if (tool == "brush") return "Brush";
    if (tool == "sponge") return "Sponge";
    return "";
}

std::optional<int> ParseInt(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

}  // namespace

AutoplayBot::AutoplayBot(int room, Hand hand) : room_(room), hand_(hand) {
    startTime_ = engine::Time::GameTime();
    LoadTable();
}

void AutoplayBot::LoadTable() {
    const std::shared_ptr<const RoomTableReader::Result> read = RoomTableReader::ReadRoom(room_);
    for (const auto& [key, d] : read->table) {
        Task t;
        t.key = key;
        t.name = ItemNames::NameOfKey(key);
        // The bot does each job the way the action table says a player does it.
        t.gesture = ItemActions::Of(d.ACTION).gesture;
        switch (t.gesture) {
            case ItemGesture::ToolStroke:
                t.tool = ToolFor(std::string(engine::EnumNames<ToolType>::Get()[static_cast<size_t>(d.TOOL)]));
                t.phase = 0;
                break;
            case ItemGesture::DragToTrash:
                t.target = "Trash";
                t.phase = 1;
                break;
            case ItemGesture::DragToEnd:
                t.target = d.END_POS_ANCHOR;
                t.phase = 1;
                break;
            case ItemGesture::Tap:
            case ItemGesture::Never:
                // Tapped, as a player would try even a job that nothing finishes. Containers close over
                // what they hold, so they come after it.
                t.phase = d.ITEMS_LIST.empty() ? 1 : 2;
                break;
        }
        tasks_.push_back(t);
    }
    std::stable_sort(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return a.phase < b.phase; });
}

std::optional<int> AutoplayBot::ReadInt(const std::string& objectName) {
    Object* o = World::Current().Find(objectName);
    if (!o) return std::nullopt;
    const engine::Text* text = o->Get<engine::Text>();
    if (!text) return std::nullopt;
    return ParseInt(text->GetText());
}

std::optional<int> AutoplayBot::ReadClock() {
    Object* o = World::Current().Find("txtTimeLeft");
    const engine::Text* text = o ? o->Get<engine::Text>() : nullptr;
    if (!text) return std::nullopt;
    const std::string s = text->GetText();
    const size_t colon = s.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::optional<int> m = ParseInt(s.substr(0, colon)), sec = ParseInt(s.substr(colon + 1));
    if (!m || !sec) return std::nullopt;
    return *m * 60 + *sec;
}

Object* AutoplayBot::FindTouchable(const std::string& name) const {
    Object* room = World::Current().Find("RoomCanvas/ImageBG");
    if (!room) return nullptr;
    return FindUnder(*room, name, [](const Object& o) {
        const engine::Collider2D* collider = o.Get<engine::Collider2D>();
        return collider && collider->Enabled();
    });
}

Object* AutoplayBot::FindTool(const std::string& name) {
    // Tools live on the screen's UI, in their slots or in the hand; a room item may share a tool's
    // name (the bathroom's sponge), so the name alone does not tell them apart.
    Object* ui = World::Current().Find("Canvas");
    return ui ? FindUnder(*ui, name, [](const Object&) { return true; }) : nullptr;
}

Object* AutoplayBot::FindUnder(const Object& root, const std::string& name,
                               const std::function<bool(const Object&)>& accept) {
    Object* found = nullptr;
    World::Current().VisitActive([&](Object& o) {
        if (found) return false;
        if (o.Name() == name && !o.IsDestroyPending() && o.IsChildOf(&root) && accept(o)) found = &o;
        return true;
    });
    return found;
}

void AutoplayBot::Drag(Vec2 from, Vec2 to) {
    // A dragged thing keeps its offset to the finger from the moment the drag starts, just past the
    // threshold; so the finger nudges first and ends the same nudge beyond the target.
    const float length = Vec2::Distance(from, to);
    const float threshold = 16.0f * DesignPixel();
    const Vec2 nudge = length > 0 ? (to - from) * (threshold / length) : Vec2{threshold, 0};
    Touch t;
    t.path.push_back(from);
    t.path.push_back(from + nudge);
    for (int i = 1; i <= kDragFrames; ++i)
        t.path.push_back(from + nudge + (to - from) * (static_cast<float>(i) / kDragFrames));
    t.path.push_back(to + nudge);  // held still for a frame before letting go
    touch_ = t;
}

void AutoplayBot::Tap(Vec2 at) {
    Touch t;
    t.path = {at, at};
    touch_ = t;
}

void AutoplayBot::ReadScreen() {
    if (std::optional<int> total = ReadInt("txtAllTasks")) total_ = *total;
    if (std::optional<int> done = ReadInt("txtCompletedTasks")) {
        if (*done > shownDone_) lastTaskTime_ = engine::Time::GameTime();
        shownDone_ = *done;
    }
    // The clock shows the scene's authored text until the timer's first tick writes the level's time.
    if (engine::Time::GameTime() < startTime_ + kClockShownAfter) return;
    if (std::optional<int> clock = ReadClock()) allowance_ = std::max(allowance_, *clock);
}

bool AutoplayBot::WaitingForTaskResult() {
    if (!current_) return false;
    if (shownDone_ > doneBeforeTask_) {
        current_.reset();
        return false;
    }
    if (++waitFrames_ < kResultTimeoutFrames) return true;
    // Nothing came of it (a container not yet ready, a drop that missed): try again later.
    Task retry = *current_;
    current_.reset();
    if (++retry.attempts < kMaxAttempts) tasks_.push_back(retry);
    std::stable_sort(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return a.phase < b.phase; });
    return false;
}

bool AutoplayBot::StartNextTask() {
    // Tools fly home after a clean; a tool out of its slot cannot be taken.
    for (const char* tool : {"Duster", "Brush", "Sponge"}) {
        Object* t = FindTool(tool);
        if (t && t->Parent() && t->Parent()->Name().find("Mask") == std::string::npos) return false;
    }
    const int phase = tasks_.empty() ? 0 : tasks_.front().phase;
    for (auto it = tasks_.begin(); it != tasks_.end() && it->phase == phase; ++it) {
        Object* item = FindTouchable(it->name);
        if (!item) {
            // Done some other way (dirt cleaned by one stroke with its neighbour, a tutorial step), or
            // replaced by its tidy look: nothing of that name is left to touch.
            tasks_.erase(it);
            return false;
        }
        const bool toolStroke = it->gesture == ItemGesture::ToolStroke;
        std::optional<Vec2> at = toolStroke ? ScreenPointOf(item) : VisiblePointOn(item);
        if (!at) continue;
        if (toolStroke) {
            Object* tool = FindTool(it->tool);
            std::optional<Vec2> toolAt = ScreenPointOf(tool);
            if (!toolAt) continue;
            Drag(*toolAt, *at);
        } else if (!it->target.empty()) {
            Object* target = it->target == "Trash"
                                 ? World::Current().Find("ImageBG/Room" + std::to_string(room_) + "/Trash")
                                 : World::Current().Find("ImageBG/Room" + std::to_string(room_) + "/" + it->target);
            std::optional<Vec2> to = ScreenPointOf(target);
            std::optional<Vec2> centre = ScreenPointOf(item);
            if (!to || !centre) continue;
            if (Vec2::Distance(*centre, *to) < 4.0f * DesignPixel()) {  // already in its place
                tasks_.erase(it);
                return false;
            }
            // Pressed off its middle, the item lands as far off the target.
            Drag(*at, *to + (*at - *centre));
        } else {
            Tap(*at);
        }
        current_ = *it;
        tasks_.erase(it);
        doneBeforeTask_ = shownDone_;
        waitFrames_ = 0;
        return true;
    }
    return false;
}

bool AutoplayBot::FollowTutorialHand() {
    TutorialWatch& w = tutorial_;
    if (w.over) return false;
    Object* pointer = World::Current().Find("TutorialPointer/Pointer");
    const Object* glove = pointer ? pointer->FindChild("Glove") : nullptr;
    const engine::Group* look = glove ? glove->Get<engine::Group>() : nullptr;
    const bool visible = pointer && pointer->ActiveInHierarchy() && (!look || look->Alpha() > 0.05f);
    if (!visible) {
        // No hand by the time play starts means no tutorial; a hand gone after the hint step means it is over.
        if (!w.seen && engine::Time::GameTime() > startTime_ + kFirstTouchAt + 1.5) w.over = true;
        if (w.seen && w.step >= 3 && w.acted && ++w.goneFrames > kHandGoneForGoodFrames) w.over = true;
        return !w.over;
    }
    w.seen = true;
    w.goneFrames = 0;
    const std::optional<Vec2> at = ScreenPointOf(pointer);
    if (!at) return true;
    const bool jumped = w.path.empty() || Vec2::Distance(w.path.back(), *at) > 200 * DesignPixel();
    if (jumped) {
        w.path = {*at};  // the hand jumped to the start of a new demonstration
        w.stillFrames = 0;
    } else if (Vec2::Distance(w.path.back(), *at) > std::max(1.0f, 2 * DesignPixel())) {
        w.path.push_back(*at);
        w.stillFrames = 0;
    } else {
        ++w.stillFrames;
    }
    if (w.acted) {
        // Steps 0 to 2 each finish a task; the hint step ends with the hand fading out.
        // A tap on a container that is not full yet finishes nothing, yet the hand moves on all the same.
        const bool tapTaken = w.step == 1 && jumped;
        if (w.step < 3 && (shownDone_ > w.actedAtDone || tapTaken)) {
            ++w.step;
            w.acted = false;
            w.path = {*at};
            w.stillFrames = 0;
        } else if (++w.waitFrames > kResultTimeoutFrames) {
            w.acted = false;  // not taken: copy the hand again when it next holds still
        }
        return true;
    }
    // The hand holds still where the gesture ends (or where a tap goes) before it waits for the player.
    if (w.stillFrames < 45) return true;
    const float moved = Vec2::Distance(w.path.front(), *at);
    if (w.step == 0 || w.step == 2) {
        if (moved < 100 * DesignPixel()) return true;
        if (w.step == 0) {
            Object* tool = World::Current().Find("Tool01Mask");
            tool = tool && tool->ChildCount() > 0 ? tool->Child(0) : nullptr;
            const std::optional<Vec2> toolAt = ScreenPointOf(tool);
            if (!toolAt) return true;
            Drag(*toolAt, *at);
        } else {
            Drag(w.path.front(), *at);
        }
    } else {
        Tap(*at);
    }
    w.acted = true;
    w.actedAtDone = shownDone_;
    w.waitFrames = 0;
    return true;
}

void AutoplayBot::BeforeFrame() {
    if (finished_) return;
    ReadScreen();
    if (total_ > 0 && shownDone_ >= total_) {
        // The room is won when its last task counts; the bot stays until the room says so on screen,
        // which is also when it records the unlocked room.
        won_ = true;
        if (FindActive("PopUps/PopUpLevelCompleted") || FindActive("PopUps/PopUpWIN") ||
            engine::Time::GameTime() > lastTaskTime_ + 5.0)
            finished_ = true;
        return;
    }
    // Popups are authored active and hidden during the first frame, so only later frames tell.
    const bool failedShown = engine::Time::FrameCount() > 1 && FindActive("PopUps/PopUpLevelFailed");
    // The allowance runs from this room's start: in a whole game the clock has run through rooms before.
    if (failedShown || engine::Time::GameTime() > startTime_ + allowance_ + 60.0 + kFirstTouchAt) {
        finished_ = true;
        return;
    }
    if (touch_) {
        Touch& t = *touch_;
        const Vec2 p = t.path[t.step];
        if (t.step == 0)
            hand_.Down(p);
        else if (t.step + 1 == t.path.size())
            hand_.Up(p);
        else
            hand_.Move(p);
        if (++t.step >= t.path.size()) touch_.reset();
        return;
    }
    if (engine::Time::GameTime() < startTime_ + kFirstTouchAt) return;
    if (FollowTutorialHand()) return;
    if (WaitingForTaskResult()) return;
    if (!StartNextTask()) ++idleFrames_;
}

std::string AutoplayBot::StoppedLine(const std::string& why) const {
    char line[200];
    std::snprintf(line, sizeof line, "room %d: stopped %s at %d/%d tasks in %.1f s of %d s", room_, why.c_str(),
                  shownDone_, total_, std::max(0.0, engine::Time::GameTime() - startTime_), allowance_);
    return line;
}

std::string AutoplayBot::ResultLine() const {
    char line[160];
    const char* result = won_ ? "won" : "lost";
    const double seconds = lastTaskTime_ - startTime_;
    // A relaxed room has no allowance to measure against: its clock shows the time spent.
    if (PlayMode::On(PlayChoice::Relaxed))
        std::snprintf(line, sizeof line, "room %d: %s %d/%d tasks in %.1f s, relaxed", room_, result, shownDone_,
                      total_, seconds);
    else
        std::snprintf(line, sizeof line, "room %d: %s %d/%d tasks in %.1f s of %d s", room_, result, shownDone_, total_,
                      seconds, allowance_);
    return line;
}
