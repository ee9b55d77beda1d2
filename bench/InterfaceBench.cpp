/*
 * Times a pointer query and a whole frame step over the same interface tree. Both benchmarks fill
 * a new scene through FillInterface and step it once before the timed loop, which keeps the first
 * frame's work out of the result. The query benchmark then leaves the scene still and asks for one
 * fixed point again and again, while the other steps the scene in each iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/interface/InterfaceCanvas.h"
#include "platform/interface/InterfaceEvents.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// 1,000 elements on a screen canvas seen through an interface camera: 20 panels of 49 small
// elements in a grid, plus the panels and the canvas itself.
void FillInterface(Scene& scene) {
    GameObject& eye = scene.CreateObject("UICamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 640;
    GameObject& root = scene.CreateObject("Root");
    root.AddComponent<InterfaceCanvas>().EventCamera = &camera;
    for (int p = 0; p < 20; ++p) {
        GameObject& panel = scene.CreateObject("Panel", &root);
        InterfaceRect& panelRect = panel.AddComponent<InterfaceRect>();
        panelRect.SetAnchors({0, 0}, {1, 1});
        panelRect.SetSizeDelta({-static_cast<float>(p * 4), -static_cast<float>(p * 4)});
        for (int i = 0; i < 49; ++i) {
            GameObject& item = scene.CreateObject("Item", &panel);
            InterfaceRect& rect = item.AddComponent<InterfaceRect>();
            // Both anchor corners are the same point. Integer division picks the row, so i = 48
            // gives column 6 and row 6, or 6/7 on both axes.
            rect.SetAnchors({(i % 7) / 7.0f, (i / 7) / 7.0f}, {(i % 7) / 7.0f, (i / 7) / 7.0f});
            rect.SetSizeDelta({150, 150});
            // Even indices catch the pointer: 25 of each panel's 49 items, 500 in the whole tree.
            rect.CatchesPointer = i % 2 == 0;
        }
    }
}

void BM_ElementsAtAmong1000(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    FillInterface(scene);
    scene.Step(0.016f);
    std::vector<InterfaceHit> hits;
    for (auto _ : state) {
        scene.GetInterface().ElementsAt({360, 640}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // Read after the loop, so this is the size of the last query's result.
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_ElementsAtAmong1000)->Unit(benchmark::kMicrosecond);

// The per-frame share of the interface: laying out the same 1,000 elements, no pointer.
void BM_FrameStepWith1000Elements(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    FillInterface(scene);
    scene.Step(0.016f);
    for (auto _ : state)
        scene.Step(0.016f);
}
BENCHMARK(BM_FrameStepWith1000Elements)->Unit(benchmark::kMicrosecond);

} // namespace
