#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/common/GameKinds.h"
#include "core/DataContral.h"
#include "core/SaveKeys.h"
#include "platform/content/ContentLoader.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace fs = std::filesystem;

namespace {

// The playable test map of content/, started past its loading second, with the first-start
// tutorial already seen so nothing covers the panel.
class StartedMap {
public:
    StartedMap()
        : dir_(fs::temp_directory_path() / ("tidetown-panel-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        engine::SaveStore::Open(dir_ / "save.db");
        engine::SaveStore::SaveBool(SaveKeys::ShowTutorial, false);
        RegisterGameKinds();
        engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content")
            .Load(scene, "testmap.json");
        for (int frame = 0; frame < 72; ++frame)
            scene.Step(1.0f / 60.0f);
    }
    ~StartedMap() {
        engine::SaveStore::Close();
        fs::remove_all(dir_);
    }
    StartedMap(const StartedMap&) = delete;
    StartedMap& operator=(const StartedMap&) = delete;

    engine::World world;
    engine::Scene& scene = world.GetScene();

private:
    fs::path dir_;
};

} // namespace

// Target: at most 20 us for one money change: the counter, the three upgrade buttons and the
// area sign redraw, and every other listener of the map hears it.
static void BM_MoneyChangeRedraw(benchmark::State& state) {
    StartedMap map;
    if (!UIRoot::Inst || !UIRoot::Inst->mainPanel) {
        state.SkipWithError("the test map opened no main panel");
        return;
    }
    float step = 1.0f;
    for (auto _ : state) {
        UIRoot::SetMoney(step); // alternating, so the counter changes every time
        step = -step;
    }
    benchmark::DoNotOptimize(DataContral::Money);
}
BENCHMARK(BM_MoneyChangeRedraw)->Unit(benchmark::kMicrosecond);

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int CoinsInFlight(const MainPanel& panel) {
    return panel.MoneyObj->Parent()->ChildCount() - 1; // beside the template
}

// Steps until a fresh burst has all its coins out (untimed).
void FreshBurst(benchmark::State& state, engine::Scene& scene, MainPanel& panel) {
    state.PauseTiming();
    while (CoinsInFlight(panel) > 0)
        scene.Step(kFrame);
    panel.CreateObjEffect(glm::vec3(300, 600, 0), 1.0, panel.MoneyObj.Get(),
                          panel.CoinIconTra.Get(), false);
    while (CoinsInFlight(panel) < 15)
        scene.Step(kFrame);
    state.ResumeTiming();
}

} // namespace

// Target: at most 50 us for a frame of the test map with a burst's 15 coins tweening.
static void BM_CoinBurstFrame(benchmark::State& state) {
    StartedMap map;
    MainPanel& panel = *UIRoot::Inst->mainPanel;
    for (auto _ : state) {
        if (CoinsInFlight(panel) < 15)
            FreshBurst(state, map.scene, panel);
        map.scene.Step(kFrame);
    }
}
BENCHMARK(BM_CoinBurstFrame)->Unit(benchmark::kMicrosecond);

// The same frame without a burst, for comparison.
static void BM_MapFrame(benchmark::State& state) {
    StartedMap map;
    for (auto _ : state)
        map.scene.Step(kFrame);
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);
