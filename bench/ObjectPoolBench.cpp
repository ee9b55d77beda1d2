/*
 * Builds a detached particle effect, hands it to the scene's template library, fills a pool from
 * the reference that comes back, and times rounds of spawning and returning.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/content/ObjectPool.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/world/World.h"

using namespace engine;

// The tap effect on 1,000 occupied blocks: 1,000 pooled bursts spawned, placed and returned in
// one frame (the pool has prepared enough; the first round is not timed).
void BM_Pool1000SpawnAndReturn(benchmark::State& state) {
    World world;
    Scene& scene = world.GetScene();
    auto effect = GameObject::CreateDetached("ClickEffect");
    auto& burst = effect->AddComponent<ParticleEffect>();
    burst.PlayOnEnable = true;
    burst.Count = 8;
    const GameObject& original = scene.Templates().Add("Effects/ClickEffect", std::move(effect));
    GameObject& vfx = scene.CreateObject("VFX");
    ObjectPool& pool = vfx.AddComponent<ObjectPool>();
    pool.AddTemplate("ClickEffect", original, 1000);

    std::vector<GameObject*> out(1000);
    auto round = [&] {
        for (int i = 0; i < 1000; ++i) {
            out[i] = pool.Spawn("ClickEffect");
            // Spreads the bursts over 40 columns and 25 rows: i = 999 lands at x 39, z 24.
            out[i]->SetPosition({float(i % 40), 0.1f, float(i / 40)});
        }
        // Returns start only after the last spawn, so all 1,000 objects are out at once and no
        // spawn can reuse one from its own round.
        for (GameObject* object : out)
            pool.Despawn(*object, &vfx);
    };
    round();
    for (auto _ : state)
        round();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Pool1000SpawnAndReturn)->Unit(benchmark::kMicrosecond);
