// Maps ten times larger cost about ten times as much to build, start and take down: nothing a
// plot does once per map walks every other plot.
#include <benchmark/benchmark.h>

#include "BenchIsland.h"
#include "BenchStore.h"

#include <memory>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

using engine::GameObject;

namespace {

constexpr int kColumns = 100;

// Builds the map, runs its first frame (every plot starts, finds its neighbours, listens for
// upgrades and is priced; the save that follows writes every price) and takes the scene down.
void BM_BigMapBuildStartTearDown(benchmark::State& state) {
    const BenchStore store("bigmap");
    BenchIsland::RegisterKinds();
    const int plots = static_cast<int>(state.range(0));
    const int rows = plots / kColumns;
    const engine::Log::Sink previous =
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        state.PauseTiming();
        BenchIsland::StoreLocked("Map", rows, kColumns);
        state.ResumeTiming();
        auto world = std::make_unique<engine::World>();
        world->GetScene().AddRoot(BenchIsland::MakeGame("Map", rows, kColumns, 4));
        world->Step(0.016f);
        world->Step(0.016f);
        world.reset();
    }
    engine::Log::SetSink(previous);
    state.counters["plots"] = plots;
}
BENCHMARK(BM_BigMapBuildStartTearDown)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Colliders all at one spot share a cell of the broad phase: made, filed by a frame, and taken
// down with their scene.
void BM_CollidersInOneCell(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto world = std::make_unique<engine::World>();
        engine::Scene& scene = world->GetScene();
        GameObject& pile = scene.CreateObject("Pile");
        for (int i = 0; i < count; ++i)
            scene.CreateObject("Box", &pile).AddComponent<engine::BoxCollider>();
        scene.Step(0.016f);
        world.reset();
    }
    state.counters["colliders"] = count;
}
BENCHMARK(BM_CollidersInOneCell)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
