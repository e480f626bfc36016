// What a room costs: building it from its table and map, one frame of play, one drawn frame. Each is
// measured for room 1, the smallest, and room 8, the busiest (39 items and their hint images).
// Run from the build tree: build/<preset>/bin/bench_room (it finds build/<preset>/assets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Boot.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/sound/Mixer.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameClasses.h"
#include "game/room/RoomScene.h"

namespace {

struct Game {
    explicit Game(int room) {
        ResetForNewRun();
        engine::Resources::SetRoot(DefaultAssetsDir());
        engine::PreferenceStore::OpenInMemory();
        engine::PreferenceStore::Current().SetInt("TUTORIAL", 1);
        LoadProjectSettings();
        RegisterEverything();
        target = engine::RenderTarget::CreateHeadless(1920, 1080);
        engine::Mixer::Open(true);
        world = std::make_unique<engine::World>();
        renderer = &InstallSystems(*world);
        renderer->SetTarget(target.get());
        renderer->SetDrawEveryFrame(false);
        CreateStartupObjects();
        RoomScene::selectedRoom = room;
    }
    std::unique_ptr<engine::RenderTarget> target;
    std::unique_ptr<engine::World> world;
    engine::RenderSystem* renderer = nullptr;  // the world's
};

int RoomOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_RoomLoad(benchmark::State& state) {
    Game game(RoomOf(state));
    for (auto _ : state) {
        engine::SceneManager::LoadSceneNow("Room");
        game.world->Step(1.0f / 60);  // the set-up runs before the first frame
    }
}
BENCHMARK(BM_RoomLoad)->ArgName("room")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_RoomFrame(benchmark::State& state) {
    Game game(RoomOf(state));
    engine::SceneManager::LoadSceneNow("Room");
    for (int i = 0; i < 150; ++i) game.world->Step(1.0f / 60);
    for (auto _ : state) game.world->Step(1.0f / 60);
}
BENCHMARK(BM_RoomFrame)->ArgName("room")->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_RoomDrawnFrame(benchmark::State& state) {
    Game game(RoomOf(state));
    engine::SceneManager::LoadSceneNow("Room");
    game.world->Step(1.0f / 60);
    for (auto _ : state) game.renderer->DrawFrame();
}
BENCHMARK(BM_RoomDrawnFrame)->ArgName("room")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
