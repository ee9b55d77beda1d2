/*
 * Times ContentLoader on two generated scenes, one nested with references between objects and one
 * a single flat list. Each benchmark registers BenchBlock, writes scene.json to a temp folder,
 * loads it into a new World on each iteration and removes the folder at the end. Making the World
 * is part of the measured time, while destroying it is not.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentKinds.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Shaped like a board block: a few numbers, a vector and a reference to a neighbour.
class BenchBlock : public Component {
public:
    float Price = 0.0f;
    int Level = 0;
    glm::vec3 Offset{0.0f};
    Ref<GameObject> Neighbour;

    // These names must equal the keys the two writers below put in the file. The flat scene gives
    // just Price and Level, so the other two fields keep their defaults there.
    static void Describe(FieldList<BenchBlock>& fields) {
        fields.Add("Price", &BenchBlock::Price);
        fields.Add("Level", &BenchBlock::Level);
        fields.Add("Offset", &BenchBlock::Offset);
        fields.Add("Neighbour", &BenchBlock::Neighbour);
    }
};

// 100 islands of 99 blocks each: 10,000 objects, 9,900 components.
fs::path WriteBigScene() {
    const fs::path folder = fs::temp_directory_path() / "tidetown-bench-content";
    fs::create_directories(folder);
    nlohmann::json objects = nlohmann::json::array();
    for (int island = 0; island < 100; ++island) {
        const std::string name = "Island" + std::to_string(island);
        nlohmann::json children = nlohmann::json::array();
        for (int block = 0; block < 99; ++block) {
            // Block names repeat in each island, so the path starts with the island's name. The
            // last block wraps round, (98 + 1) % 99 = 0, and the others point at a block that
            // comes later in the file, so a reference can't be resolved as its object is read.
            const std::string neighbour = name + "/Block" + std::to_string((block + 1) % 99);
            // Ten blocks to a row, 1.1 apart, with whole-number division for the row: block 37
            // sits at x 7.7, z 3.3.
            children.push_back({{"name", "Block" + std::to_string(block)},
                                {"layer", 6},
                                {"position", {block % 10 * 1.1, 0, block / 10 * 1.1}},
                                {"rotation", {0, 90, 0}},
                                {"components",
                                 {{{"kind", "BenchBlock"},
                                   {"Price", 100.0 + block},
                                   {"Level", block % 6},
                                   {"Offset", {0, 0.5, 0}},
                                   {"Neighbour", neighbour}}}}});
        }
        objects.push_back(
            {{"name", name}, {"position", {island * 12, 0, 0}}, {"children", children}});
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a loader opens it.
    std::ofstream(folder / "scene.json") << nlohmann::json{{"objects", objects}}.dump(1);
    return folder;
}

void BM_LoadScene10kObjects(benchmark::State& state) {
    // Has to come before the load, which finds the component by this kind name. The benchmark
    // library may call the whole function several times while settling on an iteration count, so
    // registering and writing are repeated.
    ComponentKinds::Register<BenchBlock>("BenchBlock");
    const fs::path folder = WriteBigScene();
    const ContentLoader loader(folder);
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        benchmark::DoNotOptimize(loader.Load(world->GetScene()).Roots.data());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadScene10kObjects)->Unit(benchmark::kMillisecond);

// One long list of objects, each with a component: ten times the objects should take about ten
// times as long (a list once cost time for every item at each item's end).
fs::path WriteFlatScene(int objects) {
    // The count is part of the folder name, so the two sizes don't share a file.
    const fs::path folder =
        fs::temp_directory_path() / ("tidetown-bench-flat-" + std::to_string(objects));
    fs::create_directories(folder);
    std::string text = "{\"objects\": [\n";
    // A comma goes before each object but the first, as JSON allows none after the last. Object
    // 250 gets position [50, 0, 2] and level 250 % 6 = 4.
    for (int i = 0; i < objects; ++i)
        text += std::string(i ? ",\n" : "") + "{\"name\": \"Block" + std::to_string(i) +
                "\", \"position\": [" + std::to_string(i % 100) + ", 0, " +
                std::to_string(i / 100) + "], \"components\": [{\"kind\": \"BenchBlock\", " +
                "\"Price\": " + std::to_string(i) + ", \"Level\": " + std::to_string(i % 6) + "}]}";
    text += "\n]}\n";
    std::ofstream(folder / "scene.json") << text;
    return folder;
}

void BM_LoadFlatScene(benchmark::State& state) {
    ComponentKinds::Register<BenchBlock>("BenchBlock");
    const int objects = static_cast<int>(state.range(0));
    const fs::path folder = WriteFlatScene(objects);
    const ContentLoader loader(folder);
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        benchmark::DoNotOptimize(loader.Load(world->GetScene()).Roots.data());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Reported as objects per second, which should stay about level between the two sizes if
    // loading is linear.
    state.SetItemsProcessed(state.iterations() * objects);
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadFlatScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
