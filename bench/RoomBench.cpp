// What a room costs: building it from its table and map, one frame of play, one drawn frame. Each is
// measured for room 1, the smallest, and room 8, the busiest (39 items and their hint images).
// Run from the build tree: build/<preset>/bin/bench_room (it finds build/<preset>/assets).
#include <benchmark/benchmark.h>

#include <string>

#include "app/Boot.h"
#include "app/HeadlessGame.h"
#include "bench/BenchMain.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/content/ItemsData.h"
#include "game/room/RoomScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Room n as a player meets it after the tutorial, booted as a headless run of the game is.
struct Game {
    explicit Game(int room) : game(DefaultAssetsDir()) {
        engine::PreferenceStore::Current().SetInt("TUTORIAL", 1);
        RoomScene::selectedRoom = room;
    }
    // Loads the room as a run does (its content checked first), or marks the benchmark failed with
    // the reason: an empty world is never timed.
    bool Load(benchmark::State& state) {
        const int room = RoomScene::selectedRoom;
        if (!ItemsData::HasContent(room) || !ItemsData::Playable(room))
            return Refuse(state, "room " + std::to_string(room) + " has no playable content");
        return game.Start("Room") || Refuse(state, "room " + std::to_string(room) + " cannot be loaded");
    }
    // Loads the room again over itself, as the next level does.
    bool Reload(benchmark::State& state) {
        return engine::SceneManager::LoadSceneNow("Room") ||
               Refuse(state, "room " + std::to_string(RoomScene::selectedRoom) + " cannot be loaded again");
    }
    static bool Refuse(benchmark::State& state, const std::string& why) {
        state.SkipWithError(why.c_str());
        return false;
    }
    HeadlessGame game;
};

int RoomOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_RoomLoad(benchmark::State& state) {
    Game room(RoomOf(state));
    if (!room.Load(state)) return;
    for (auto _ : state) {
        if (!room.Reload(state)) break;
        room.game.Frames(1, kFrame);  // the set-up runs before the first frame
    }
}
BENCHMARK(BM_RoomLoad)->ArgName("room")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_RoomFrame(benchmark::State& state) {
    Game room(RoomOf(state));
    if (!room.Load(state)) return;
    room.game.Frames(150, kFrame);
    for (auto _ : state) room.game.World().Step(kFrame);
}
BENCHMARK(BM_RoomFrame)->ArgName("room")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_RoomDrawnFrame(benchmark::State& state) {
    Game room(RoomOf(state));
    if (!room.Load(state)) return;
    room.game.Frames(1, kFrame);
    for (auto _ : state) room.game.Renderer().DrawFrame();
}
BENCHMARK(BM_RoomDrawnFrame)->ArgName("room")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

TIDY_BENCHMARK_MAIN()
