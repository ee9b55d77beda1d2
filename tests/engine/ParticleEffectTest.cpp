/*
 * Runs ParticleEffect in a scene with hand-picked time steps and checks particle positions, fading
 * and the end of playback. Play emits a burst at a point and the scene's steps age it by game
 * time, so a paused clock holds the burst while deactivating the object ends it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/graphics/ParticleEffect.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameClock.h"
#include "platform/world/World.h"

using namespace engine;

TEST(ParticleEffect, BurstFliesOutFadesAndEndsAfterItsLifetime) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& object = scene.CreateObject("SpawnBlue");
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.Count = 8;
    effect.Lifetime = 0.5f;
    effect.Speed = 2.0f;
    effect.Size = 0.3f;
    effect.Color = {0.2f, 0.4f, 1.0f, 1.0f};
    scene.Step(0.0f);
    EXPECT_FALSE(effect.IsPlaying());

    const glm::vec3 at(4.0f, 0.1f, -2.0f);
    effect.Play(at);
    ASSERT_EQ(effect.Particles().size(), 8u);
    // Half of the 0.5 lifetime: at speed 2 a particle is 2 * 0.25 = 0.5 away, and alpha has fallen
    // from 1 to 0.5.
    scene.Step(0.25f);
    for (const Particle& particle : effect.Particles()) {
        EXPECT_NEAR(glm::distance(particle.Position, at), 0.5f, 1e-4f);
        EXPECT_NEAR(particle.Color.a, 0.5f, 1e-4f);
        EXPECT_EQ(particle.Size, 0.3f);
        EXPECT_EQ(glm::vec3(particle.Color), glm::vec3(0.2f, 0.4f, 1.0f));
    }

    object.SetPosition({100.0f, 0.0f, 0.0f});
    scene.Step(0.2f);
    // The age is now 0.45, giving 2 * 0.45 = 0.9 from the point of Play, although the object has
    // moved to x = 100.
    EXPECT_NEAR(glm::distance(effect.Particles()[0].Position, at), 0.9f, 1e-4f)
        << "particles stay in the world";
    scene.Step(0.05f);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST(ParticleEffect, FollowsGameTimeAndStopsWhenDeactivated) {
    World world;
    Scene& scene = world.GetScene();
    GameObject& object = scene.CreateObject("Effect");
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.Lifetime = 0.1f;
    scene.Step(0.0f);
    effect.Play();
    scene.Clock().Paused = true;
    scene.Step(1.0f);
    EXPECT_TRUE(effect.IsPlaying());
    object.SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
}
