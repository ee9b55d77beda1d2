#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/common/GameKinds.h"
#include "core/EvtDispatcher.h"
#include "core/SaveKeys.h"
#include "platform/content/ContentLoader.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/world/World.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/TutorialPanel.h"
#include "ui/UIRoot.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The test map, started on a fresh store, with the log silenced; optionally a tutorial step
// whose hand follows the cube on the ground, with the gliding hand going from the cube to the
// first block, as in the speed-up and placing steps.
class TestMapFrame {
public:
    explicit TestMapFrame(bool withTutorial)
        : dir_(fs::temp_directory_path() / ("tidetown-tutorial-" + std::to_string(getpid()))) {
        previous_ = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        fs::remove_all(dir_);
        engine::SaveStore::Open(dir_ / "save.db");
        // Not a first start: the frame without the tutorial must not start one.
        engine::SaveStore::SaveBool(SaveKeys::ShowTutorial, false);
        RegisterGameKinds();
        EvtDispatcher::RemoveAllListener();
        world_ = std::make_unique<engine::World>();
        scene_ = &world_->GetScene();
        scene_->GetScreen() = {720, 1280};
        engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content")
            .Load(*scene_, "testmap.json");
        Run(90); // the loading panel has closed, the starting plots are open
        if (withTutorial) {
            TutorialPanel* panel = &UIRoot::Inst->Add<TutorialPanel>();
            engine::GameObject* cube = scene_->Find("Map/Cube");
            panel->StartTutorial({std::make_shared<ClickTutorial>(
                                     *panel, false, [cube] { return cube; }, Events::OnAccelerate,
                                     nullptr, "Click to speed up 0/4", true)},
                                 nullptr);
            panel->StartHandMove(false, cube, cube);
        }
        Run(30);
    }
    ~TestMapFrame() {
        scene_ = nullptr;
        world_.reset();
        EvtDispatcher::RemoveAllListener();
        engine::SaveStore::Close();
        fs::remove_all(dir_);
        engine::Log::SetSink(previous_);
    }
    TestMapFrame(const TestMapFrame&) = delete;
    TestMapFrame& operator=(const TestMapFrame&) = delete;

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            scene_->Step(kFrame);
    }

private:
    fs::path dir_;
    engine::Log::Sink previous_;
    std::unique_ptr<engine::World> world_;
    engine::Scene* scene_ = nullptr; // in world_
};

void TestMapFrameBench(benchmark::State& state, bool withTutorial) {
    TestMapFrame map(withTutorial);
    for (auto _ : state)
        map.Run(1);
}

// The tutorial's cost is the difference between the two: at most 20 us a frame.
void BM_TestMapFrameWithoutTutorial(benchmark::State& state) {
    TestMapFrameBench(state, false);
}
void BM_TestMapFrameWithTutorial(benchmark::State& state) {
    TestMapFrameBench(state, true);
}
BENCHMARK(BM_TestMapFrameWithoutTutorial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestMapFrameWithTutorial)->Unit(benchmark::kMicrosecond);

} // namespace
