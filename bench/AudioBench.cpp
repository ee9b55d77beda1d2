#include <benchmark/benchmark.h>

#include "BenchIsland.h"
#include "BenchStore.h"

#include <cstdlib>
#include <filesystem>

#include "board/BaseBlock.h"
#include "board/BlockArea.h"
#include "core/Const.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenAlAudio.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SoundFile.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

namespace {

constexpr int kRows = 5;
constexpr int kColumns = 10; // fifty plots

// Fifty plots, each with a house of the top level (they never merge), and the game's sounds.
class PayingIsland {
public:
    PayingIsland() {
        BenchIsland::RegisterKinds();
        scene.AddRoot(BenchIsland::MakeGame("Island", kRows, kColumns, 1, &scene));
        scene.Step(0.016f);
        BenchIsland::BuildOnEveryPlot([](int) { return Const::MaxLV; });
        const auto file = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content" / "sounds.json";
        for (auto& [name, recipe] :
             engine::SoundFile::Parse(engine::JsonFile::Read(file, "sounds.json"), "sounds.json"))
            scene.GetAudio().AddSound(name, recipe);
        // The real mixer on its silent output, so no device is needed.
        setenv("ALSOFT_DRIVERS", "null", 0);
        scene.GetAudio().SetBackend(engine::OpenAlAudio::Open());
        scene.Step(0.016f);
    }

    // Every plot's timer a hair before it pays.
    void AllAboutToPay() {
        for (const auto& ref : GameContral::Inst->blockAreas.front()->BaseBlocks)
            ref->TimeValue = ref->RewardTime - 0.001f;
    }

    engine::World world;
    engine::Scene& scene = world.GetScene();
};

// Target: with sound, a frame in which fifty plots pay costs at most 20 us more on the game
// thread than the same frame muted (Arg 0 muted, 1 with sound; the coin's rate limit makes the
// fifty one sound).
void BM_FiftyPaymentsFrame(benchmark::State& state) {
    const BenchStore store("audio");
    PayingIsland island;
    island.scene.GetAudio().SetMuted(engine::AudioGroup::Effects, state.range(0) == 0);
    const MoneyAmount before = DataContral::Money;
    island.AllAboutToPay();
    island.scene.Step(1.0f / 60.0f);
    const double paid = (DataContral::Money - before).ToDouble();
    if (paid <= 0.0)
        state.SkipWithError("the plots did not pay");
    for (auto _ : state) {
        state.PauseTiming();
        island.AllAboutToPay();
        state.ResumeTiming();
        island.scene.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FiftyPaymentsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The music is rendered a slice a frame: one slice, about half a millisecond.
void BM_MusicSliceRender(benchmark::State& state) {
    const auto file = std::filesystem::path(TIDETOWN_SOURCE_DIR) / "content" / "sounds.json";
    engine::SoundRecipe music;
    for (auto& [name, recipe] :
         engine::SoundFile::Parse(engine::JsonFile::Read(file, "sounds.json"), "sounds.json"))
        if (recipe.IsMusic)
            music = recipe;
    engine::Synth::Job job(music);
    for (auto _ : state) {
        if (job.Done()) {
            state.PauseTiming();
            job = engine::Synth::Job(music);
            state.ResumeTiming();
        }
        job.Step(engine::OpenAlAudio::MusicSamplesPerFrame);
    }
}
BENCHMARK(BM_MusicSliceRender)->Unit(benchmark::kMicrosecond);

} // namespace
