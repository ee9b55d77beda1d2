#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "board/BaseBlock.h"
#include "board/BlockArea.h"
#include "core/EvtDispatcher.h"
#include "core/GameContral.h"
#include "core/GameKinds.h"
#include "core/SaveKeys.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/EngineKinds.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "tutorial/TutorialManager.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::Scene> LoadWorld() {
    auto scene = std::make_unique<engine::Scene>();
    scene->GetScreen() = {720, 1280};
    engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content").Load(*scene, "scene.json");
    return scene;
}

// Plot "B<column>_<row>": levels that differ between side neighbours, so nothing merges.
int LevelFor(const std::string& name) {
    const int column = name[1] - '0';
    const int row = name[3] - '0';
    return (column + 2 * row) % 5 + 1;
}

// The default world with both islands open and every ordinary plot of both holding a house,
// restored from a save as on a later start.
class BusyWorld {
public:
    BusyWorld() : dir_(fs::temp_directory_path() / ("tidetown-world-" + std::to_string(getpid()))) {
        previous_ = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        fs::remove_all(dir_);
        engine::SaveStore::Open(dir_ / "save.db");
        engine::SaveStore::SaveBool(SaveKeys::ShowTutorial, false);
        engine::RegisterEngineKinds();
        RegisterGameKinds();
        {
            // A first load names the plots of each area in order.
            std::unique_ptr<engine::Scene> first = LoadWorld();
            for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas) {
                std::vector<int> levels;
                for (const engine::Ref<BaseBlock>& block : area->BaseBlocks) {
                    const std::string& name = block->Object().Name();
                    engine::SaveStore::SaveInt(area->Name + name + "State", 2);
                    levels.push_back(block->m_Type == BlockType::Nomal ? LevelFor(name) : 0);
                }
                lists_.emplace_back(area->Name, levels);
            }
        }
        EvtDispatcher::RemoveAllListener();
        TutorialManager::hasShow = false;
        for (const auto& [name, levels] : lists_)
            engine::SaveStore::SaveIntList(name, levels);
        engine::SaveStore::SaveInt(SaveKeys::CurrentAreaIndex, 1);
        scene_ = LoadWorld();
        for (int i = 0; i < 120; ++i)
            scene_->Step(kFrame);
    }
    ~BusyWorld() {
        scene_.reset();
        EvtDispatcher::RemoveAllListener();
        engine::SaveStore::Close();
        fs::remove_all(dir_);
        engine::Log::SetSink(std::move(previous_));
    }
    engine::Scene& Scene() { return *scene_; }
    std::size_t Houses() const { return GameContral::Inst->Gears.size(); }

private:
    fs::path dir_;
    engine::Log::Sink previous_;
    std::vector<std::pair<std::string, std::vector<int>>> lists_;
    std::unique_ptr<engine::Scene> scene_;
};

} // namespace

// Target: a headless frame step of the default world with every plot of both islands holding a
// house in at most 0.1 ms.
void BM_BusyWorldFrameStep(benchmark::State& state) {
    BusyWorld world;
    for (auto _ : state)
        world.Scene().Step(kFrame);
    state.counters["houses"] = static_cast<double>(world.Houses());
}
BENCHMARK(BM_BusyWorldFrameStep)->Unit(benchmark::kMicrosecond);
