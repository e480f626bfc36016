#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bots/Hand.h"
#include "engine/core/Math.h"
#include "game/content/ItemActions.h"

namespace engine {
class Object;
}

// A bot that plays a room through touches alone, the way a finger would: it looks at the scene
// (what is active where, the texts on screen) and at the room's table, and injects pointer input.
// It calls no game code and writes no game state.
class AutoplayBot {
public:
    explicit AutoplayBot(int room, Hand hand = {});

    // Called before every frame: decides and injects this frame's touch, if any.
    void BeforeFrame();
    bool Finished() const { return finished_; }
    bool Won() const { return won_; }
    // "room 1: won 24/24 tasks in 71.3 s of 285 s"
    std::string ResultLine() const;
    // The line of a bot the run ended before it finished, with why ("by SIGTERM", "after 10 frames"):
    // "room 1: stopped by SIGTERM at 5/24 tasks in 12.0 s of 285 s".
    std::string StoppedLine(const std::string& why) const;

private:
    enum class Gesture { Tap, Drag };
    struct Task {
        std::string key;
        std::string name;
        ItemGesture gesture = ItemGesture::Tap;
        std::string target;  // what a drag goes to: an end anchor, "Trash", or the item (for tools)
        std::string tool;    // the tool to drag onto dirt
        int phase = 0;       // dirt first, then loose things, then containers after what they hold
        int attempts = 0;
    };
    struct Touch {
        std::vector<engine::Vec2> path;  // screen pixels; first is the press, last the release
        size_t step = 0;
    };

    // What the bot has seen of the tutorial's hand: it copies each gesture the hand shows.
    struct TutorialWatch {
        bool seen = false;
        bool over = false;
        int step = 0;                    // 0 clean with the first tool, 1 tap, 2 drag, 3 the hint button
        std::vector<engine::Vec2> path;  // the hand's way since it last jumped
        int stillFrames = 0;
        bool acted = false;
        int actedAtDone = 0;
        int waitFrames = 0;
        int goneFrames = 0;  // frames the hand has been out of sight
    };

    void LoadTable();
    // True while the tutorial has the bot's attention (normal play waits).
    bool FollowTutorialHand();
    bool StartNextTask();
    void ReadScreen();
    bool WaitingForTaskResult();
    engine::Object* FindTouchable(const std::string& name) const;
    static engine::Object* FindTool(const std::string& name);
    static engine::Object* FindUnder(const engine::Object& root, const std::string& name,
                                     const std::function<bool(const engine::Object&)>& accept);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Tap(engine::Vec2 at);
    static std::optional<int> ReadInt(const std::string& objectName);
    static std::optional<int> ReadClock();

    int room_;
    Hand hand_;
    TutorialWatch tutorial_;
    std::deque<Task> tasks_;
    std::optional<Touch> touch_;
    std::optional<Task> current_;
    int shownDone_ = 0;
    int total_ = 0;
    int allowance_ = 0;
    int doneBeforeTask_ = 0;
    int waitFrames_ = 0;
    int idleFrames_ = 0;
    double lastTaskTime_ = 0;
    double startTime_ = 0;
    bool finished_ = false;
    bool won_ = false;
};
