// Maps ten times larger cost about ten times as much to build, start and take down: nothing a
// plot does once per map walks every other plot.
#include <benchmark/benchmark.h>

#include "BenchPlots.h"
#include "BenchStore.h"

#include <memory>
#include <string>

#include "app/common/GameKinds.h"
#include "board/BaseBlock.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "board/BlockState.h"
#include "core/GameContral.h"
#include "platform/physics/BoxCollider.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/EngineKinds.h"
#include "platform/world/World.h"

using engine::GameObject;

namespace {

constexpr int kColumns = 100;

// Every plot of the map stored as locked, so that the start prices each one.
void StoreLockedPlots(int rows) {
    engine::SaveStore::Batch batch;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c)
            engine::SaveStore::SaveInt("Map" + BenchPlots::Name(r, c) + "State",
                                       static_cast<int>(BlockState::Lock));
    batch.Commit();
}

// A game controller with one area of rows x 100 plots, each with its collider, lock sign and
// unlock model, as the content makes them.
std::unique_ptr<GameObject> MakeMap(int rows) {
    auto game = GameObject::CreateDetached("Game");
    auto& contral = game->AddComponent<GameContral>();
    GameObject& area = game->CreateChild("Areas").CreateChild("Map");
    area.AddComponent<BlockArea>().Name = "Map";
    area.CreateChild("Lock");
    GameObject& blocks = area.CreateChild("BaseBlocks");
    BenchPlots::Add(blocks, rows, kColumns);
    GameObject& slots = game->CreateChild("BirthPlaces");
    for (int j = 0; j < 4; ++j)
        slots.CreateChild("Slot" + std::to_string(j)).AddComponent<BirthPlace>();
    contral.BirthPlaces = slots;
    return game;
}

// Builds the map, runs its first frame (every plot starts, finds its neighbours, listens for
// upgrades and is priced; the save that follows writes every price) and takes the scene down.
void BM_BigMapBuildStartTearDown(benchmark::State& state) {
    const BenchStore store("bigmap");
    engine::RegisterEngineKinds();
    RegisterGameKinds();
    const int plots = static_cast<int>(state.range(0));
    const int rows = plots / kColumns;
    const engine::Log::Sink previous =
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        state.PauseTiming();
        StoreLockedPlots(rows);
        state.ResumeTiming();
        auto world = std::make_unique<engine::World>();
        world->GetScene().AddRoot(MakeMap(rows));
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
