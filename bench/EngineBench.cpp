#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float Angle = 0.0f;

protected:
    void Update(float deltaTime) override { Angle = Angle * 0.999f + deltaTime * 1.5f; }
};

void FillScene(Scene& scene, int count) {
    for (int i = 0; i < count; ++i)
        scene.CreateObject("S").AddComponent<Spinner>();
}

// A frame step of 10,000 small updates, beside the same arithmetic as a flat loop.
void BM_FrameStep10k(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    FillScene(scene, 10000);
    scene.Step(0.016f);
    for (auto _ : state)
        scene.Step(0.016f);
}
BENCHMARK(BM_FrameStep10k);

void BM_FlatLoop10k(benchmark::State& state) {
    std::vector<float> angles(10000, 0.0f);
    for (auto _ : state) {
        for (float& angle : angles)
            angle = angle * 0.999f + 0.016f * 1.5f;
        benchmark::DoNotOptimize(angles.data());
    }
}
BENCHMARK(BM_FlatLoop10k);

} // namespace

namespace {

// The same arithmetic behind one indirect call per element: the floor for any per-object update.
struct Slot {
    void (*Update)(Slot&, float);
    float Angle;
};

void SpinSlot(Slot& slot, float deltaTime) {
    slot.Angle = slot.Angle * 0.999f + deltaTime * 1.5f;
}

void BM_FlatIndirectLoop10k(benchmark::State& state) {
    std::vector<Slot> slots(10000, Slot{&SpinSlot, 0.0f});
    for (auto _ : state) {
        for (Slot& slot : slots)
            slot.Update(slot, 0.016f);
        benchmark::DoNotOptimize(slots.data());
    }
}
BENCHMARK(BM_FlatIndirectLoop10k);

} // namespace
