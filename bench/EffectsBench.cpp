#include <benchmark/benchmark.h>

#include "BenchStore.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include <glm/vec2.hpp>

#include "app/common/GameKinds.h"
#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "core/GameContral.h"
#include "input/CameraControl.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Gesture.h"
#include "platform/input/TouchCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"
#include "support/VFX.h"

using engine::GameObject;
namespace fs = std::filesystem;

namespace {

constexpr int Side = 32; // 1,024 plots, every one holding a house

// The test map's plots and houses on one open island, the real effect pool beside it, and a
// camera whose view has open water below the island.
class TapMap {
public:
    TapMap() {
        RegisterGameKinds();
        engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content").LoadTemplates(scene);
        for (int r = 0; r < Side; ++r)
            for (int c = 0; c < Side; ++c)
                engine::SaveStore::SaveInt(Name(r, c, "IslandB") + "State",
                                           static_cast<int>(BlockState::UnLock));

        auto camera = GameObject::CreateDetached("Camera");
        camera->SetPosition({15.5f, 30.0f, 20.0f});
        camera->SetEulerAngles({-50.0f, 0.0f, 0.0f});
        camera->AddComponent<engine::Camera>().IsMain = true;
        camera->AddComponent<engine::TouchCamera>();
        camera->AddComponent<CameraControl>();
        scene.AddRoot(std::move(camera));
        scene.AddRoot(engine::ObjectCopier::Copy(*scene.Templates().Find("Effects/VFX")));

        auto game = GameObject::CreateDetached("Game");
        auto& contral = game->AddComponent<GameContral>();
        for (int lv = 1; lv <= 6; ++lv) {
            const std::string path = "World/Houses/House" + std::to_string(lv);
            contral.GearModels.emplace_back(path, scene.Templates().Find(path));
        }
        GameObject& area = game->CreateChild("Areas").CreateChild("Island");
        area.AddComponent<BlockArea>().Name = "Island";
        area.CreateChild("Lock");
        GameObject& blocks = area.CreateChild("BaseBlocks");
        const GameObject& plot = *scene.Templates().Find("TestMap/Block");
        for (int r = 0; r < Side; ++r)
            for (int c = 0; c < Side; ++c) {
                GameObject& block = scene.Instantiate(plot, &blocks);
                block.SetName(Name(r, c, "B"));
                block.SetLocalPosition({static_cast<float>(c), 0.0f, -static_cast<float>(r)});
                block.AddComponent<BaseBlock>();
            }
        GameObject& slots = game->CreateChild("BirthPlaces");
        scene.Instantiate(*scene.Templates().Find("TestMap/Slot"), &slots)
            .SetLocalPosition({15.5f, 0.0f, 3.0f});
        contral.BirthPlaces = slots;
        scene.AddRoot(std::move(game));
        scene.Step(0.016f);

        const auto& plots = GameContral::Inst->blockAreas.front()->BaseBlocks;
        // Neighbours differ in level, so nothing merges.
        for (std::size_t i = 0; i < plots.size(); ++i) {
            BaseBlock& block = *plots[i];
            const int lv = 1 + static_cast<int>((i / Side + i % Side) % 2);
            GameObject* created = GameContral::Inst->CreatGrea(lv, block.Object().Position());
            block.Add(*created->GetComponent<BaseHouse>());
        }
        scene.Step(0.016f);
        // The water in front of the island, near the bottom of the view.
        const engine::Camera& view = *CameraControl::Inst->Cam;
        water = glm::vec2(view.WorldToScreenPoint({15.5f, 0.0f, 4.0f}));
    }

    static std::string Name(int r, int c, const char* prefix) {
        return prefix + std::to_string(r) + "_" + std::to_string(c);
    }

    // Long enough for every tap effect to have gone back to the pool.
    void LetEffectsReturn() {
        for (int i = 0; i < 40; ++i)
            scene.Step(1.0f / 60.0f);
    }

    engine::World world;
    engine::Scene& scene = world.GetScene();
    glm::vec2 water{0.0f};
};

// One simple tap on open water: the boost starts and every occupied plot shows the tap effect,
// taken from the pool. The pool is warm after the first tap; copies made after that are counted.
void BM_TapOnOpenGround(benchmark::State& state) {
    const BenchStore store("tap");
    TapMap map;
    CameraControl& control = *CameraControl::Inst;
    const engine::Gesture tap{engine::GestureKind::SimpleTap, map.water, map.water, 0.1f};
    control.On_SimpleTap(tap);
    map.LetEffectsReturn();
    const int warm = VFX::pool->InstanceCount("ClickEffect");
    for (auto _ : state) {
        control.On_SimpleTap(tap);
        state.PauseTiming();
        map.LetEffectsReturn();
        state.ResumeTiming();
    }
    state.counters["occupied"] = Side * Side;
    state.counters["effects"] = warm;
    state.counters["copies after warm"] = VFX::pool->InstanceCount("ClickEffect") - warm;
}
BENCHMARK(BM_TapOnOpenGround)->Unit(benchmark::kMicrosecond);

} // namespace
