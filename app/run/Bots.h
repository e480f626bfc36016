#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bots/Autoplay.h"
#include "app/bots/GameBot.h"
#include "app/bots/Hand.h"
#include "app/bots/Monkey.h"

struct Options;
namespace engine {
class World;
}

// Who plays a run besides its window: the bot of --autoplay (one room with --room, else the whole
// game from the intro) or the monkey of --monkey; nobody without either. With a lifted hand they
// only watch a replay and tell of it.
class Bots {
public:
    Bots(const Options& o, std::uint64_t seed, Hand hand);

    // Runs before every frame, after the frame's other input.
    void BeforeFrame(engine::World& world);
    // Runs after every frame with the processor time its game logic took.
    void AfterFrame(engine::World& world, double logicSeconds);
    bool Finished() const;
    // Prints the result lines of the end and gives the exit code; without a bot, success. A bot the
    // run ended first (stopped says why) has neither won nor lost: its line says where it was stopped.
    int Report(const std::string& stopped);
    // Every result line said so far, in order: the whole game's room lines as each room ends, then
    // the end's.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    void Say(const std::string& line);

    std::optional<AutoplayBot> room_;
    std::optional<GameBot> game_;
    std::optional<Monkey> monkey_;
    size_t roomLinesSaid_ = 0;
    std::vector<std::string> lines_;
};
