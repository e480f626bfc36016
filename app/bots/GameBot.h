#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/bots/Autoplay.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The bot for the whole game, from the intro: it waits through the loading screen, presses Play on
// the title screen, steps the room carousel with its arrows to the room it wants, enters it, lets
// the room bot (AutoplayBot) play it, and goes on with "Next level" while the next room has content.
// Like the room bot it only looks at the scene and injects touches.
class GameBot {
public:
    explicit GameBot(Hand hand = {});

    // Called before every frame: decides and injects this frame's touch, if any.
    void BeforeFrame();
    bool Finished() const { return finished_; }
    // Every room entered was won.
    bool Won() const { return finished_ && failure_.empty() && roomsWon_ > 0 && roomsWon_ == roomsEntered_; }
    // The room lines so far, one per room played, and the summary line.
    const std::vector<std::string>& RoomLines() const { return roomLines_; }
    std::string ResultLine() const;
    // The line of a bot the run ended before it finished, with why ("by SIGTERM", "after 10 frames"):
    // "game: stopped by SIGTERM in room 2, won 1 of 2 rooms in 80.4 s".
    std::string StoppedLine(const std::string& why) const;

private:
    void OnHome();
    void OnMap();
    void OnRoom();
    void Fail(const std::string& why);
    // Taps the centre of an active object; false when there is none to tap.
    bool TapObject(const std::string& path);
    void Tap(engine::Vec2 at);
    // Waits this many seconds of game time before the next decision.
    void Wait(double seconds);
    int CentredRoom() const;
    // The room's card on the map is there and can be chosen (a room whose content is refused cannot).
    static bool CardTakesATap(int room);

    Hand hand_;
    std::string scene_;
    engine::Ref<engine::Object> screen_;  // the main camera of the screen in view
    double sceneSince_ = 0;
    long sceneFrames_ = 0;
    double waitUntil_ = 0;
    std::vector<engine::Vec2> touch_;  // down, then up on the next frame
    size_t touchStep_ = 0;
    int wantedRoom_ = 1;
    std::optional<AutoplayBot> room_;
    bool roomDone_ = false;
    int roomsEntered_ = 0;
    int roomsWon_ = 0;
    double startTime_ = 0;
    bool finished_ = false;
    std::string failure_;
    std::vector<std::string> roomLines_;
};
