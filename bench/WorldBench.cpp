#include <benchmark/benchmark.h>

#include "BusyWorldSave.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/common/GameKinds.h"
#include "board/BaseBlock.h"
#include "board/BlockArea.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "core/SaveKeys.h"
#include "platform/content/ContentLoader.h"
#include "platform/save/SaveStore.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"
#include "tutorial/TutorialManager.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

} // namespace

// Target: a headless frame step of the default world with every plot of both islands holding a
// house in at most 0.1 ms.
void BM_BusyWorldFrameStep(benchmark::State& state) {
    const BusyWorldSave save(2);
    std::unique_ptr<engine::World> world = BusyWorldSave::LoadWorld();
    for (int i = 0; i < 120; ++i)
        world->Step(kFrame);
    for (auto _ : state)
        world->Step(kFrame);
    state.counters["houses"] = static_cast<double>(GameContral::Inst->Gears.size());
    world.reset();
}
BENCHMARK(BM_BusyWorldFrameStep)->Unit(benchmark::kMicrosecond);

// Target: from nothing to the first frame stepped (content read, the world built and started)
// in at most 150 ms headless. The window's share (context, shaders, font) is not in here.
void BM_WorldColdStartHeadless(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("tidetown-cold-" + std::to_string(getpid()));
    const engine::Log::Sink previous =
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    fs::remove_all(dir);
    engine::SaveStore::Open(dir / "save.db");
    for (auto _ : state) {
        RegisterGameKinds();
        std::unique_ptr<engine::World> world = BusyWorldSave::LoadWorld();
        world->Step(kFrame);
        state.PauseTiming();
        world.reset();
        EvtDispatcher::RemoveAllListener();
        TutorialManager::hasShow = false;
        state.ResumeTiming();
    }
    engine::SaveStore::Close();
    fs::remove_all(dir);
    engine::Log::SetSink(previous);
}
BENCHMARK(BM_WorldColdStartHeadless)->Unit(benchmark::kMillisecond);
