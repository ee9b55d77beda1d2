/*
 * Measures one frame of dragging a house over a 32 x 32 island. DragMap loads the templates,
 * stores the plots as unlocked, builds camera, drag plane and game, places houses and turns a
 * spread of plots into screen points. BM_DragFrame then takes a house from the birth place, locks
 * it to the camera control and feeds it those points in a loop. The store must be open before
 * DragMap is built, because its constructor writes to it.
 */
#include <benchmark/benchmark.h>

#include "BenchStore.h"

#include <filesystem>
#include <string>
#include <vector>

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
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/input/TouchCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using engine::GameObject;
namespace fs = std::filesystem;

namespace {

constexpr int Side = 32; // 1,024 plots

// The test map's houses and plots on an open island of Side x Side plots, every other one
// holding a house, seen by a tilted perspective camera with the drag plane under it.
class DragMap {
public:
    DragMap() {
        RegisterGameKinds();
        engine::ContentLoader(fs::path(TIDETOWN_SOURCE_DIR) / "content").LoadTemplates(scene);
        // Stored before the game joins the scene and is stepped, so the plots start out unlocked.
        // The prefix "IslandB" is the area name plus the plot prefix "B", which makes keys such as
        // IslandB0_3State; renaming the area or the plots below breaks the match.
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

        auto plane = GameObject::CreateDetached("CamPlane");
        plane->SetLayer(6);
        plane->AddComponent<engine::BoxCollider>().SetSize({400.0f, 0.01f, 400.0f});
        scene.AddRoot(std::move(plane));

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
        // Side is even, so stepping by 2 fills the same columns in each row and leaves the ones
        // between free. Levels cycle from 1 to 5: plot 12 gets 1 + 6 % 5 = 2. The plot one row on
        // is 32 further, which moves the cycle by 16 % 5 = 1, so houses facing each other across
        // rows differ in level.
        for (std::size_t i = 0; i < plots.size(); i += 2) {
            BaseBlock& block = *plots[i];
            GameObject* created = GameContral::Inst->CreatGrea(1 + static_cast<int>(i / 2 % 5),
                                                               block.Object().Position());
            block.Add(*created->GetComponent<BaseHouse>());
        }
        scene.Step(0.016f);
        // Finger positions over plots all over the island, free and taken.
        const engine::Camera& view = *CameraControl::Inst->Cam;
        for (int i = 0; i < 64; ++i) {
            // 379 is odd and there are 1,024 plots, so the 64 indexes are all different and even i
            // gives an even index. Taken and free plots therefore alternate: i = 1 picks plot 379,
            // which is free, and i = 2 picks plot 758, which holds a house.
            const BaseBlock& block = *plots[static_cast<std::size_t>((i * 379) % plots.size())];
            fingers.push_back(glm::vec2(view.WorldToScreenPoint(block.Object().Position())));
        }
    }

    static std::string Name(int r, int c, const char* prefix) {
        return prefix + std::to_string(r) + "_" + std::to_string(c);
    }

    engine::World world;
    // Bound to a member of world, so world has to stay declared above it.
    engine::Scene& scene = world.GetScene();
    std::vector<glm::vec2> fingers;
};

void BM_DragFrame(benchmark::State& state) {
    const BenchStore store("drag");
    DragMap map;
    GameContral::Inst->AddGear(1);
    map.scene.Step(1.0f); // grown in on the slot
    // The map has a single birth slot, so the front one is where the new house stands.
    BaseHouse& house = *GameContral::Inst->birthPlaces.front()->CurrentGear();
    CameraControl& control = *CameraControl::Inst;
    control.LockGear(house);
    engine::Input& input = map.scene.GetInput();
    std::size_t next = 0;
    int previews = 0;
    // The scene is not stepped in the loop, so the time covers the pointer input and MoveGear
    // without the rest of the board's frame.
    for (auto _ : state) {
        input.PointerMove(map.fingers[next]);
        input.BeginFrame();
        next = (next + 1) % map.fingers.size();
        control.MoveGear();
        previews += house.Preview()->ActiveSelf();
    }
    state.counters["blocks"] = Side * Side;
    // Each frame adds 0 or 1 and the sum is divided by the iterations, so this is the share of
    // frames with a preview showing. A value of 0 would mean the drag never showed one and the
    // timing says little.
    state.counters["previews"] = benchmark::Counter(previews, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
