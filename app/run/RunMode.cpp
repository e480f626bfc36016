#include "app/run/RunMode.h"

#include <SDL.h>
#include <time.h>

#include <iostream>

#include "app/GameSession.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/run/StopSignal.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/content/ItemsData.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"

namespace {

// The processor time this thread has used. A frame's game logic is judged by it, not by the wall
// clock: a test machine shared with other builds may leave the run waiting for a core for longer
// than any frame of the game's own work.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

RunMode::RunMode(const Options& options, GameSession& session, std::uint64_t seed, ReplayPlayer* player)
    : options_(options),
      world_(session.World()),
      renderer_(session.Renderer()),
      bots_(options, seed, player ? Hand::Lifted() : Hand()),
      tour_(options.tour),
      player_(player) {}

bool RunMode::Over() {
    if (StopRequested(world_)) return true;
    if (options_.frames && frame_ >= *options_.frames) return true;
    if (options_.seconds && engine::Time::GameTime() + 1e-9 >= *options_.seconds) return true;
    if (player_ && player_->Ended(frame_)) return true;
    return bots_.Finished() || tour_.Finished();
}

void RunMode::TakeInput() {
    bots_.BeforeFrame(world_);
    tour_.BeforeFrame();
}

void RunMode::BeforeStep(float& dt, double& idleSeconds) {
    if (player_) player_->BeforeStep(frame_, world_, dt, idleSeconds);
    if (recorder_) recorder_->BeforeStep(frame_, dt, idleSeconds, world_);
}

void RunMode::Step(float dt) {
    double idleSeconds = 0;
    BeforeStep(dt, idleSeconds);
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const double threadStart = ThreadSeconds();
    world_.Step(dt, idleSeconds);
    const double logicSeconds = ThreadSeconds() - threadStart;
    ++frame_;
    if (options_.frameStats) {
        const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        stats_.Frame(seconds, renderer_, false);
    }
    // A frame's time in a replay is this machine's, not the recorded run's: the monkey judges it
    // only when it plays.
    bots_.AfterFrame(world_, player_ ? 0 : logicSeconds);
}

int RunMode::Run() {
    while (Frame()) {
    }
    return Finish();
}

int RunMode::Finish() {
    const int code = WriteEnd() ? bots_.Report(StopReason()) : 1;
    return onFinish_ ? onFinish_(code) : code;
}

std::string RunMode::StopReason() const {
    if (StoppedBySignal()) return "by " + StopSignalName();
    if (options_.frames && frame_ >= *options_.frames) return "after " + std::to_string(*options_.frames) + " frames";
    if (options_.seconds && engine::Time::GameTime() + 1e-9 >= *options_.seconds)
        return "after " + engine::NumberText(*options_.seconds) + " s of game time";
    // A replay ends where its recorded run was stopped, and for the same reason.
    if (player_ && player_->Ended(frame_) && !player_->RecordedStop().empty()) return player_->RecordedStop();
    return "when the game quit";
}

std::string RunMode::StoppedBy() const {
    if (bots_.Finished() || tour_.Finished()) return "";
    return StopReason();
}

bool RunMode::WriteLastFrame() {
    if (!options_.screenshotPath.empty() && !renderer_.SaveScreenshot(options_.screenshotPath, options_.vision))
        return false;
    return options_.drawListPath.empty() || renderer_.SaveDrawList(options_.drawListPath);
}

bool EnterRoom(int room) {
    if (!ItemsData::HasContent(room)) {
        std::cerr << "tidyrooms: room " << room << " has no content yet\n";
        return false;
    }
    if (!ItemsData::Playable(room)) return false;  // its faults and the refusal are on the terminal
    RoomScene::selectedRoom = room;
    if (GameData::LastLevel < room) GameData::LastLevel = room;
    return true;
}
