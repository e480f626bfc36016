/*
 * Plays the game room after room, with at most one decision per frame. BeforeFrame first resets
 * the per-screen state when the scene or main camera changes, then plays out a queued tap, and
 * only then picks a handler by scene name. The home and map handlers queue taps and set waits; the
 * room handler runs an AutoplayBot until it finishes, keeps its line and taps on to the next room.
 * Once finished_ is set, nothing more is injected.
 */
#include "app/bots/GameBot.h"

#include <cmath>
#include <cstdio>

#include "app/bots/Touch.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/content/ItemsData.h"
#include "game/state/Rooms.h"

using engine::Object;
using engine::Vec2;
using engine::World;

namespace {

// A screen that shows nothing new for this long has lost the bot.
constexpr double kStuckSeconds = 60.0;
// Popups open in about a third of a second; the bot waits them out before it taps inside.
constexpr double kPopUpSettle = 0.8;

}  // namespace

GameBot::GameBot(Hand hand) : hand_(hand) { startTime_ = engine::Time::GameTime(); }

// An empty reason still ends the run but leaves failure_ empty, so ResultLine reports a lost room
// instead of a failure text.
void GameBot::Fail(const std::string& why) {
    failure_ = why;
    finished_ = true;
}

// Only queues the press and release; BeforeFrame sends them on later calls, so the point is fixed
// before the finger lands.
void GameBot::Tap(Vec2 at) {
    touch_ = {at, at};
    touchStep_ = 0;
}

bool GameBot::TapObject(const std::string& path) {
    const std::optional<Vec2> at = ScreenPointOf(FindActive(path));
    if (!at) return false;
    Tap(*at);
    return true;
}

// Counts from now and replaces an earlier wait; a queued touch and a running room bot are not held
// up by it.
void GameBot::Wait(double seconds) { waitUntil_ = engine::Time::GameTime() + seconds; }

void GameBot::BeforeFrame() {
    if (finished_) return;
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    // Every load makes a new main camera, also when the room reloads itself for the next level.
    const engine::Camera* camera = engine::Camera::Main();
    Object* cameraObject = camera ? &camera->object() : nullptr;
    if (scene != scene_ || screen_.Get() != cameraObject) {
        scene_ = scene;
        screen_ = cameraObject ? cameraObject->GetRef() : engine::Ref<Object>();
        sceneSince_ = engine::Time::GameTime();
        sceneFrames_ = 0;
        // A tap queued for the old screen is dropped. Clearing room_ and roomDone_ as well is what
        // lets OnRoom start a fresh bot for the next level.
        touch_.clear();
        room_.reset();
        roomDone_ = false;
    }
    // The scene's first frame has not run yet: its popups still stand as authored.
    if (sceneFrames_++ < 2) return;
    // Comes before the wait check: on an unchanged screen, a tap decided in call N is pressed in
    // N+1 and released in N+2, and decisions resume in N+3.
    if (!touch_.empty()) {
        const Vec2 p = touch_[touchStep_];
        if (touchStep_ == 0)
            hand_.Down(p);
        else
            hand_.Up(p);
        if (++touchStep_ >= touch_.size()) touch_.clear();
        return;
    }
    // Taken before the stuck limit and the wait, so neither applies to the room bot; OnRoom checks
    // the wait itself once the room is over.
    if (scene == "Room") {
        OnRoom();
        return;
    }
    if (engine::Time::GameTime() > sceneSince_ + kStuckSeconds) {
        Fail("stuck on " + (scene.empty() ? std::string("the intro") : scene));
        return;
    }
    if (engine::Time::GameTime() < waitUntil_) return;
    if (scene == "Home")
        OnHome();
    else if (scene == "Map")
        OnMap();
}

void GameBot::OnHome() {
    // The rate prompt may greet the run; the bot answers it the way a hurried player would.
    if (FindActive("Canvas/PopUps/PopUpRate")) {
        if (engine::Time::GameTime() < sceneSince_ + kPopUpSettle) return;
        TapObject("PopUpRate/AnimationHolder/Body/ContentHolder/btnNoThanks");
        Wait(kPopUpSettle);
        return;
    }
    if (TapObject("Canvas/btnPlay")) Wait(1.0);
}

// Returns 0 while no card is close enough: a nearest card 3 pixels off counts, one 4 pixels off
// does not. Only the horizontal distance matters.
int GameBot::CentredRoom() const {
    const Object* viewport = FindActive("Canvas/Carousel/Viewport");
    const std::optional<Vec2> centre = ScreenPointOf(viewport);
    if (!centre) return 0;
    int best = 0;
    float bestDistance = 1e9f;
    for (int n = 1; n <= kRoomCount; ++n) {
        const std::optional<Vec2> at = ScreenPointOf(FindActive("ButtonPlayRoom" + std::to_string(n)));
        if (!at) continue;
        const float d = std::fabs(at->x - centre->x);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    // Only a card at rest in the middle counts; a gliding one is looked at again later.
    return bestDistance < 4.0f ? best : 0;
}

bool GameBot::CardTakesATap(int room) {
    Object* card = FindActive("ButtonPlayRoom" + std::to_string(room));
    const engine::Button* button = card ? card->Get<engine::Button>() : nullptr;
    return button && button->Interactable();
}

void GameBot::OnMap() {
    if (engine::Time::GameTime() < sceneSince_ + 1.5) return;  // the carousel slides in first
    const int centred = CentredRoom();
    if (centred == 0) return;
    // One arrow tap per pass: with room 1 centred and room 3 wanted, it taps forward, waits, and
    // measures again before the second tap.
    if (centred < wantedRoom_)
        TapObject("Canvas/btnForward");
    else if (centred > wantedRoom_)
        TapObject("Canvas/btnBackward");
    else if (!CardTakesATap(wantedRoom_))
        return Fail("room " + std::to_string(wantedRoom_) + " cannot be chosen on the map");
    else
        TapObject("ButtonPlayRoom" + std::to_string(wantedRoom_));
    Wait(0.7);
}

void GameBot::OnRoom() {
    // roomDone_ keeps a second bot from starting while the finished room is still on screen.
    if (!room_ && !roomDone_) {
        room_.emplace(wantedRoom_, hand_);
        ++roomsEntered_;
    }
    if (room_) {
        room_->BeforeFrame();
        if (!room_->Finished()) return;
        const std::string line = room_->ResultLine();
        roomLines_.push_back(line);
        const bool won = room_->Won();
        room_.reset();
        roomDone_ = true;
        if (!won) {
            Fail("");
            return;
        }
        ++roomsWon_;
        Wait(kPopUpSettle);
    }
    if (engine::Time::GameTime() < waitUntil_) return;
    const int next = wantedRoom_ + 1;
    if (next > kRoomCount || !ItemsData::HasContent(next)) {
        finished_ = true;
        return;
    }
    if (!TapObject("Canvas/PopUps/PopUpLevelCompleted/AnimationHolder/Body/btnNextLevel")) {
        Fail("no next-level button after room " + std::to_string(wantedRoom_));
        return;
    }
    wantedRoom_ = next;
}

std::string GameBot::StoppedLine(const std::string& why) const {
    char line[200];
    const double seconds = engine::Time::GameTime() - startTime_;
    if (roomsEntered_ == 0) {
        std::snprintf(line, sizeof line, "game: stopped %s before the first room, in %.1f s", why.c_str(), seconds);
    } else {
        // room_ holds a bot only while a room is being played, which picks between "in" and
        // "after".
        std::snprintf(line, sizeof line, "game: stopped %s %s room %d, won %d of %d rooms in %.1f s", why.c_str(),
                      room_ ? "in" : "after", wantedRoom_, roomsWon_, roomsEntered_, seconds);
    }
    return line;
}

std::string GameBot::ResultLine() const {
    char line[160];
    const double seconds = engine::Time::GameTime() - startTime_;
    // A failure text wins over the counts. Without one, 2 won of 2 entered is a win, while 1 of 2
    // falls through to the lost-room line.
    if (!failure_.empty()) {
        std::snprintf(line, sizeof line, "game: lost, %s, after %d of %d rooms in %.1f s", failure_.c_str(), roomsWon_,
                      roomsEntered_, seconds);
    } else if (roomsWon_ == roomsEntered_ && roomsWon_ > 0) {
        std::snprintf(line, sizeof line, "game: won %d of %d rooms in %.1f s", roomsWon_, roomsEntered_, seconds);
    } else {
        std::snprintf(line, sizeof line, "game: lost room %d, won %d of %d rooms in %.1f s", wantedRoom_, roomsWon_,
                      roomsEntered_, seconds);
    }
    return line;
}
