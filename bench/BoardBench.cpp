#include <benchmark/benchmark.h>

#include "BenchPlots.h"
#include "BenchStore.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/common/GameKinds.h"
#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/Const.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/EngineKinds.h"
#include "platform/world/World.h"

using engine::GameObject;
namespace fs = std::filesystem;

namespace {

// An island of side x side unlocked blocks, each holding a house; neighbouring houses differ
// in level unless sameLevel (then all are of the top level), and every block has been priced (so it
// listens to money changes) as it would have been when it was revealed during play.
class Island {
public:
    Island(int side, bool sameLevel) {
        engine::RegisterEngineKinds();
        RegisterGameKinds();
        for (int lv = 1; lv <= Const::MaxLV; ++lv) {
            auto house = GameObject::CreateDetached("House" + std::to_string(lv));
            house->AddComponent<BaseHouse>().LV = lv;
            scene.Templates().Add("Houses/House" + std::to_string(lv), std::move(house));
        }
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                engine::SaveStore::SaveInt("Island" + BenchPlots::Name(r, c) + "State",
                                           static_cast<int>(BlockState::Lock));

        auto game = GameObject::CreateDetached("Game");
        auto& contral = game->AddComponent<GameContral>();
        for (int lv = 1; lv <= Const::MaxLV; ++lv) {
            const std::string path = "Houses/House" + std::to_string(lv);
            contral.GearModels.emplace_back(path, scene.Templates().Find(path));
        }
        GameObject& area = game->CreateChild("Areas").CreateChild("Island");
        area.AddComponent<BlockArea>().Name = "Island";
        area.CreateChild("Lock");
        GameObject& blocks = area.CreateChild("BaseBlocks");
        BenchPlots::Add(blocks, side, side);
        GameObject& slots = game->CreateChild("BirthPlaces");
        for (int j = 0; j < 6; ++j)
            slots.CreateChild("Slot" + std::to_string(j)).AddComponent<BirthPlace>();
        contral.BirthPlaces = slots;
        scene.AddRoot(std::move(game));
        scene.Step(0.016f);

        std::mt19937 random(7);
        BlockArea& island = *GameContral::Inst->blockAreas.front();
        for (int i = 0; i < static_cast<int>(island.BaseBlocks.size()); ++i) {
            BaseBlock& block = *island.BaseBlocks[static_cast<std::size_t>(i)];
            block.State = BlockState::UnLock;
            block.Unlock(true);
            // Houses of the top level never merge, so equal ones can stand side by side.
            const int lv = sameLevel ? Const::MaxLV : 1 + (i / side + i % side) % 2;
            GameObject* created = GameContral::Inst->CreatGrea(lv, block.Object().Position());
            block.Add(*created->GetComponent<BaseHouse>());
            if (!sameLevel) // timers apart, as after a while of play
                block.TimeValue = std::uniform_real_distribution<float>(0.0f, 3.25f)(random);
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
    const engine::Log::Sink previous =
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); // one "SaveData" a save
    for (auto _ : state)
        GameContral::Inst->SaveData();
    engine::Log::SetSink(previous);
    state.counters["blocks"] = 100 * 100;
}
BENCHMARK(BM_SaveAllProgress)->Unit(benchmark::kMillisecond);

} // namespace
