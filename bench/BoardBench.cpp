#include <benchmark/benchmark.h>

#include "BenchIsland.h"
#include "BenchStore.h"

#include <random>
#include <vector>

#include "board/BaseBlock.h"
#include "board/BlockArea.h"
#include "core/Const.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"

namespace {

// An island of side x side unlocked blocks, each holding a house; neighbouring houses differ
// in level unless sameLevel (then all are of the top level), and every block has been priced (so it
// listens to money changes) as it would have been when it was revealed during play.
class Island {
public:
    Island(int side, bool sameLevel) {
        BenchIsland::RegisterKinds();
        BenchIsland::StoreLocked("Island", side, side);
        scene.AddRoot(BenchIsland::MakeGame("Island", side, side, 6, &scene));
        scene.Step(0.016f);
        BenchIsland::BuildOnEveryPlot(
            [&](int i) { return sameLevel ? Const::MaxLV : 1 + (i / side + i % side) % 2; });
        if (!sameLevel) { // timers apart, as after a while of play
            std::mt19937 random(7);
            for (const auto& block : GameContral::Inst->blockAreas.front()->BaseBlocks)
                block->TimeValue = std::uniform_real_distribution<float>(0.0f, 3.25f)(random);
        }
        scene.Step(0.016f);
    }

    engine::World world;
    engine::Scene& scene = world.GetScene();
};

void BM_IslandFrame(benchmark::State& state) {
    const BenchStore store("board");
    const int side = static_cast<int>(state.range(0));
    Island island(side, false);
    for (auto _ : state)
        island.scene.Step(1.0f / 60.0f);
    state.counters["blocks"] = side * side;
    state.counters["money"] = DataContral::Money.ToDouble();
}
BENCHMARK(BM_IslandFrame)->Arg(32)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_MergeFloodFill(benchmark::State& state) {
    const BenchStore store("board");
    Island island(32, true); // 1,024 equal houses in one group
    BaseBlock& receiving = *GameContral::Inst->blockAreas.front()->BaseBlocks.front();
    std::vector<BaseBlock*> blocks;
    // Room for all 32 x 32 blocks up front, so growing the vector does not count towards the
    // search. Resetting it to the one receiving block on each pass keeps that capacity.
    blocks.reserve(1024);
    for (auto _ : state) {
        blocks.assign(1, &receiving);
        receiving.ChackMerge(Const::MaxLV, blocks);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.counters["group"] = static_cast<double>(blocks.size());
}
BENCHMARK(BM_MergeFloodFill)->Unit(benchmark::kMicrosecond);

void BM_SaveAllProgress(benchmark::State& state) {
    const BenchStore store("board");
    Island island(100, false);
    // The sink is swapped for an empty one so that writing log lines is not part of the measured
    // save, and put back once the loop ends.
    const engine::Log::Sink previous =
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); // one "SaveData" a save
    for (auto _ : state)
        GameContral::Inst->SaveData();
    engine::Log::SetSink(previous);
    state.counters["blocks"] = 100 * 100;
}
BENCHMARK(BM_SaveAllProgress)->Unit(benchmark::kMillisecond);

} // namespace
