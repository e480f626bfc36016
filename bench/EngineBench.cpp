// What the engine's own machinery costs, apart from any room: a sequence resumed every frame, a named
// message sent by name, and an image decoded from its PNG file.
// Run from the build tree: build/<preset>/bin/bench_engine (it finds build/<preset>/assets).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/Boot.h"
#include "bench/BenchMain.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    static void Describe(engine::ClassInfo<Ticker>& info) {
        info.Message("Tick", &Ticker::Tick);
        info.Sequence("Forever", &Ticker::Forever);
    }
    void Tick() { ++ticks; }
    // Runs until its object goes: one resume a frame.
    engine::Sequence Forever() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

void BM_SequencesResumedPerFrame(benchmark::State& state) {
    engine::ClassRegistry::Register<Ticker>("Ticker");
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Object::Create("ticker")->AddBehaviour<Ticker>()->StartSequence("Forever");
    }
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequencesResumedPerFrame)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_NamedMessage(benchmark::State& state) {
    engine::ClassRegistry::Register<Ticker>("Ticker");
    engine::World world;
    engine::Object* target = engine::Object::Create("target");
    target->AddBehaviour<Ticker>();
    for (auto _ : state) target->SendMessage("Tick");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NamedMessage);

// The room's background, the largest image of the game, from file to pixels.
void BM_DecodeRoomBackground(benchmark::State& state) {
    engine::Resources::SetRoot(DefaultAssetsDir());
    const auto file = engine::Resources::FileFor(engine::Resources::Kind::Sprite, "BGCompressed/Room1");
    auto target = engine::RenderTarget::CreateHeadless(64, 64);
    if (!file || !target) {
        state.SkipWithError("the built assets or a headless renderer are missing");
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<engine::Texture> texture = engine::Texture::LoadPng(*file);
        if (!texture || !texture->Decodes()) {
            state.SkipWithError("the room background does not decode");
            return;
        }
        benchmark::DoNotOptimize(texture->Width());
    }
}
BENCHMARK(BM_DecodeRoomBackground)->Unit(benchmark::kMillisecond);

}  // namespace

TIDY_BENCHMARK_MAIN()
