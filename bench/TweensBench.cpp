/*
 * Measures what one frame of tweening costs with 10,000 tweens running: first with a single kind
 * on objects without a parent, then with five kinds mixed. Both benchmarks build their world
 * outside the timed loop and advance it once before timing, so the loop measures Tweens::Advance
 * on tweens already under way.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/time/Tweens.h"
#include "platform/world/World.h"

using namespace engine;

namespace {

// Long enough that no tween ends while the benchmark runs.
constexpr float kDuration = 1.0e6f;

std::vector<GameObject*> FillObjects(Scene& scene, int count) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(&scene.CreateObject("T"));
    return objects;
}

// 10,000 running tweens advanced one frame.
void BM_Tweens10kLocalMove(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    for (GameObject* object : FillObjects(scene, 10000))
        scene.GetTweens().MoveLocal(*object, {5.0f, 1.0f, -2.0f}, kDuration);
    Tweens& tweens = scene.GetTweens();
    tweens.Advance(0.016f);
    for (auto _ : state)
        tweens.Advance(0.016f);
}
BENCHMARK(BM_Tweens10kLocalMove);

// The same count spread over the kinds the game uses, some objects under a parent.
void BM_Tweens10kMixed(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetLocalPosition({1.0f, 2.0f, 3.0f});
    Tweens& tweens = scene.GetTweens();
    // The tests i % 2 and i % 5 are independent, so their ten combinations come up equally often:
    // 2,000 tweens of each kind, 1,000 of them under the parent. For example, i = 7 gives a Scale
    // on a child of the parent.
    for (int i = 0; i < 10000; ++i) {
        GameObject& object = scene.CreateObject("T", i % 2 ? &parent : nullptr);
        switch (i % 5) {
        case 0:
            tweens.Move(object, {5.0f, 1.0f, -2.0f}, kDuration);
            break;
        case 1:
            tweens.MoveLocalY(object, 3.0f, kDuration).SetEase(Ease::Linear);
            break;
        case 2:
            tweens.Scale(object, 0.4f, kDuration).SetEase(Ease::OutBack);
            break;
        case 3:
            tweens.Rotate(object, {0.0f, 0.0f, 90.0f}, kDuration);
            break;
        default:
            tweens.PunchScale(object, glm::vec3(0.2f), kDuration, 1, 0.0f);
            break;
        }
    }
    tweens.Advance(0.016f);
    for (auto _ : state)
        tweens.Advance(0.016f);
}
BENCHMARK(BM_Tweens10kMixed);

} // namespace
