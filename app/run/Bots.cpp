/*
 * Builds the players the options ask for and hands them each frame before and after its step. The
 * room bot and the game bot exclude each other, but the monkey may run beside either. Whichever
 * finishes first finishes the run.
 */
#include "app/run/Bots.h"

#include <iostream>

#include "app/Options.h"
#include "game/room/RoomScene.h"

Bots::Bots(const Options& o, std::uint64_t seed, Hand hand) {
    if (o.monkey) monkey_.emplace(*o.monkey, seed, hand);
    if (!o.autoplay) return;
    if (o.room || o.scene == "Room")
        room_.emplace(RoomScene::selectedRoom, hand);
    else
        game_.emplace(hand);
}

void Bots::Say(const std::string& line) {
    std::cout << line << std::endl;
    lines_.push_back(line);
}

void Bots::BeforeFrame(engine::World& world) {
    if (room_) room_->BeforeFrame();
    if (game_) {
        game_->BeforeFrame();
        // Each room's line as the room ends, so a long game shows its progress.
        const std::vector<std::string>& rooms = game_->RoomLines();
        // Starts at the first line not yet said: with 2 said and 3 there, only the third is
        // printed.
        for (; roomLinesSaid_ < rooms.size(); ++roomLinesSaid_) Say(rooms[roomLinesSaid_]);
    }
    if (monkey_) monkey_->BeforeFrame(world);
}

void Bots::AfterFrame(engine::World& world, double logicSeconds) {
    if (monkey_) monkey_->AfterFrame(world, logicSeconds);
}

bool Bots::Finished() const {
    return (room_ && room_->Finished()) || (game_ && game_->Finished()) || (monkey_ && monkey_->Finished());
}

int Bots::Report(const std::string& stopped) {
    // A monkey alone skips this: stopped early, it still prints its own result.
    if (!Finished() && (room_ || game_)) {
        Say(room_ ? room_->StoppedLine(stopped) : game_->StoppedLine(stopped));
        return 1;
    }
    if (room_) Say(room_->ResultLine());
    if (game_) Say(game_->ResultLine());
    if (monkey_) {
        Say(monkey_->ScreensLine());
        Say(monkey_->ResultLine());
    }
    // An autoplay bot's win or loss decides the exit code ahead of the monkey's.
    if (room_) return room_->Won() ? 0 : 1;
    if (game_) return game_->Won() ? 0 : 1;
    if (monkey_) return monkey_->Failed() ? 1 : 0;
    return 0;
}
