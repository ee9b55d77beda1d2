#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

constexpr int kSide = 100;
constexpr std::uint32_t kBlockMask = 1u << 7;

// A kSide x kSide map of unit plots on the block layer, one unit apart.
std::vector<BoxCollider*> FillGrid(Scene& scene) {
    std::vector<BoxCollider*> boxes;
    GameObject& map = scene.CreateObject("Map");
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z) {
            GameObject& block = scene.CreateObject("Block", &map);
            block.SetLayer(7);
            block.SetLocalPosition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
            boxes.push_back(&block.AddComponent<BoxCollider>());
        }
    return boxes;
}

// The map's neighbour search: for every plot, four small spheres around it with its own box
// switched off, keeping the first find of each.
void BM_NeighbourSearch100x100(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    const std::vector<BoxCollider*> boxes = FillGrid(scene);
    Physics& physics = scene.GetPhysics();
    const glm::vec3 directions[] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    std::vector<Collider*> found;
    for (auto _ : state) {
        int neighbours = 0;
        for (BoxCollider* box : boxes) {
            const glm::vec3 center = box->Object().Position();
            for (const glm::vec3& direction : directions) {
                box->SetEnabled(false);
                physics.OverlapSphere(center + direction * 0.3f, 0.3f, kBlockMask, found);
                box->SetEnabled(true);
                neighbours += found.empty() ? 0 : 1;
            }
        }
        benchmark::DoNotOptimize(neighbours);
        if (neighbours != 4 * kSide * (kSide - 1))
            state.SkipWithError("wrong neighbour count");
    }
    state.counters["queries"] = static_cast<double>(boxes.size() * 4);
}
BENCHMARK(BM_NeighbourSearch100x100)->Unit(benchmark::kMillisecond);

// A pick from a camera above and behind the map into its middle.
void BM_RaycastIntoGrid(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    FillGrid(scene);
    Physics& physics = scene.GetPhysics();
    const glm::vec3 eye(50.0f, 20.0f, 20.0f);
    const Ray ray{eye, glm::normalize(glm::vec3(50.3f, 0.0f, 50.3f) - eye)};
    RaycastHit hit;
    for (auto _ : state) {
        const bool met = physics.Raycast(ray, 100.0f, kBlockMask, hit);
        benchmark::DoNotOptimize(met);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastIntoGrid);

// The worst kind of ray for a grid: across the whole map, diagonally through every box in its
// way, with a mask that none of them matches.
void BM_RaycastAcrossGridMissing(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    FillGrid(scene);
    Physics& physics = scene.GetPhysics();
    const Ray ray{{-1.0f, 0.0f, -1.0f}, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f))};
    RaycastHit hit;
    for (auto _ : state) {
        const bool met = physics.Raycast(ray, 200.0f, 1u << 8, hit);
        benchmark::DoNotOptimize(met);
    }
}
BENCHMARK(BM_RaycastAcrossGridMissing);

} // namespace
