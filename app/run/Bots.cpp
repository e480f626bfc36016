#include "app/run/Bots.h"

#include <iostream>

#include "app/Options.h"
#include "game/room/RoomScene.h"

Bots::Bots(const Options& o, std::uint64_t seed) {
    if (o.monkey) monkey_.emplace(*o.monkey, seed);
    if (!o.autoplay) return;
    if (o.room || o.scene == "Room")
        room_.emplace(RoomScene::selectedRoom);
    else
        game_.emplace();
}

void Bots::BeforeFrame(engine::World& world) {
    if (room_) room_->BeforeFrame();
    if (game_) game_->BeforeFrame();
    if (monkey_) monkey_->BeforeFrame(world);
}

void Bots::AfterFrame(engine::World& world, double logicSeconds) {
    if (monkey_) monkey_->AfterFrame(world, logicSeconds);
}

bool Bots::Finished() const {
    return (room_ && room_->Finished()) || (game_ && game_->Finished()) || (monkey_ && monkey_->Finished());
}

int Bots::Report(const std::string& stopped) const {
    if (!Finished() && (room_ || game_)) {
        std::cout << (room_ ? room_->StoppedLine(stopped) : game_->StoppedLine(stopped)) << std::endl;
        return 1;
    }
    if (room_) std::cout << room_->ResultLine() << std::endl;
    if (game_) std::cout << game_->ResultLine() << std::endl;
    if (monkey_) std::cout << monkey_->ScreensLine() << "\n" << monkey_->ResultLine() << std::endl;
    if (room_) return room_->Won() ? 0 : 1;
    if (game_) return game_->Won() ? 0 : 1;
    if (monkey_) return monkey_->Failed() ? 1 : 0;
    return 0;
}
