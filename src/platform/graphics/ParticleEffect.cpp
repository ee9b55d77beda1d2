/*
 * Emits bursts of particles and ages them until they expire. Awake seeds the generator, Play turns
 * a cached set of directions into new particles, and Simulate moves, fades and removes them. The
 * generator state is shared by the direction set and the yaw of each burst, so the sequence of
 * Play calls determines what every later burst looks like.
 */
#include "platform/graphics/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/content/FieldList.h"
#include "platform/graphics/SceneGraphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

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

// Seed is read only here, so changing it later has no effect until Awake runs again. The
// multiplier is odd, so modulo 2^32 only a Seed of 0 gives a zero product.
void ParticleEffect::Awake() {
    random_ = static_cast<std::uint32_t>(Seed) * 2654435761u;
    if (random_ == 0) // the one state xorshift never leaves
        random_ = 1;
}

void ParticleEffect::OnEnable() {
    GetScene().Graphics().Particles.Add(*this);
    if (PlayOnEnable)
        Play();
}

// Clearing the particles keeps a reused effect from showing leftovers of its last burst when it is
// enabled again.
void ParticleEffect::OnDisable() {
    GetScene().Graphics().Particles.Remove(*this);
    Stop();
}

void ParticleEffect::Play(glm::vec3 position) {
    Object().SetPosition(position);
    Play();
}

void ParticleEffect::Play() {
    // Counted before the early return, so a call that emits nothing still raises PlayCount.
    ++playCount_;
    if (Lifetime <= 0.0f || Count <= 0)
        return;
    // The directions are rebuilt only when Count has changed since they were made.
    if (directions_.size() != static_cast<std::size_t>(Count))
        PrepareDirections();
    const float yaw = RandomSigned() * 3.14159265f;
    const float c = std::cos(yaw) * Speed;
    const float s = std::sin(yaw) * Speed;
    const glm::vec3 origin = Object().Position();
    particles_.reserve(particles_.size() + directions_.size());
    for (const glm::vec3& d : directions_) {
        // A turn about the Y axis with Speed already folded into c and s, which is why y is scaled
        // separately. At a yaw of 90 degrees and Speed 3, direction (1, 0, 0) becomes velocity (0,
        // 0, 3).
        const glm::vec3 velocity(d.x * c - d.z * s, d.y * Speed, d.x * s + d.z * c);
        particles_.push_back({origin, velocity, 0.0f, Lifetime, Size, Color});
    }
}

void ParticleEffect::PrepareDirections() {
    directions_.clear();
    for (int i = 0; i < Count; ++i)
        directions_.push_back(RandomDirection());
}

float ParticleEffect::RandomSigned() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly: 0 maps to -1 and 16777215 to 1.
    return static_cast<float>(random_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

glm::vec3 ParticleEffect::RandomDirection() {
    // Uniform on the sphere: a point uniform in the ball, pushed out to its surface.
    for (;;) {
        const glm::vec3 p(RandomSigned(), RandomSigned(), RandomSigned());
        const float lengthSquared = glm::dot(p, p);
        // Points outside the ball are redrawn, since keeping the cube's corners would favour
        // diagonals; about half the draws pass. The lower bound avoids dividing by a length near
        // zero.
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f)
            return p / std::sqrt(lengthSquared);
    }
}

void ParticleEffect::Simulate(float deltaTime) {
    if (particles_.empty() || deltaTime <= 0.0f)
        return;
    for (Particle& particle : particles_) {
        particle.Age += deltaTime;
        particle.Velocity.y -= Gravity * deltaTime;
        particle.Position += particle.Velocity * deltaTime;
        // Halfway through its lifetime a particle has half of the effect's current alpha. The
        // clamp covers one that outlives its time in this step, before the erase below. Play
        // refuses a Lifetime of 0 or less, so the divisor is positive.
        particle.Color.a = Color.a * std::max(0.0f, 1.0f - particle.Age / particle.Lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });
}

} // namespace engine
