/*
 * Emits bursts of particles from the object's position and moves them in time steps. Play adds
 * Count particles to those still alive, Simulate ages, fades and removes them, and disabling the
 * component calls Stop. Awake seeds the generator from Seed, so it must run before Play for the
 * directions to be repeatable.
 */
#include "platform/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"

namespace engine {

void ParticleEffect::Describe(FieldList<ParticleEffect>& fields) {
    fields.Add("Count", &ParticleEffect::Count);
    fields.Add("Lifetime", &ParticleEffect::Lifetime);
    fields.Add("Speed", &ParticleEffect::Speed);
    fields.Add("Size", &ParticleEffect::Size);
    fields.Add("Color", &ParticleEffect::Color);
    fields.Add("Gravity", &ParticleEffect::Gravity);
    fields.Add("PlayOnEnable", &ParticleEffect::PlayOnEnable);
    fields.Add("Seed", &ParticleEffect::Seed);
}

void ParticleEffect::Awake() {
    random_.seed(static_cast<std::uint32_t>(Seed));
}

void ParticleEffect::OnEnable() {
    if (PlayOnEnable)
        Play();
}

void ParticleEffect::OnDisable() {
    Stop();
}

void ParticleEffect::Play(glm::vec3 position) {
    Object().SetPosition(position);
    Play();
}

void ParticleEffect::Play() {
    // A play is counted even when Lifetime is not positive and no particle is made; that early
    // return also keeps a zero lifetime out of the division in Simulate.
    ++playCount_;
    if (Lifetime <= 0.0f)
        return;
    const glm::vec3 origin = Object().Position();
    for (int i = 0; i < Count; ++i)
        particles_.push_back({origin, RandomDirection() * Speed, 0.0f, Lifetime, Size, Color});
}

glm::vec3 ParticleEffect::RandomDirection() {
    // Uniform on the sphere: height uniform in [-1, 1], angle uniform around it.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float y = unit(random_);
    const float angle = unit(random_) * 3.14159265f;
    // The ring's radius completes a unit vector: at y = 0.6 it is 0.8.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

void ParticleEffect::Simulate(float deltaTime) {
    if (particles_.empty() || deltaTime <= 0.0f)
        return;
    for (Particle& particle : particles_) {
        particle.Age += deltaTime;
        particle.Velocity.y -= Gravity * deltaTime;
        particle.Position += particle.Velocity * deltaTime;
        // Alpha comes from the effect's current Color, so halfway through its life a particle has
        // half of it. The max covers a step that overshoots the lifetime before the particle is
        // erased.
        particle.Color.a = Color.a * std::max(0.0f, 1.0f - particle.Age / particle.Lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });
}

} // namespace engine
