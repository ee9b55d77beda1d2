#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/FieldListFwd.h"
#include "platform/scene/Component.h"

namespace engine {

// One live particle, in world space, as the renderer draws it.
struct Particle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    float Age = 0.0f;
    float Lifetime = 0.0f;
    float Size = 0.0f;
    glm::vec4 Color{1.0f}; // alpha fades to 0 over the lifetime
};

// A burst of particles flying out from the object's position in every direction, simulated
// in game time. Particles live in world space: moving the object later does not drag them.
class ParticleEffect : public Component {
public:
    int Count = 12;
    float Lifetime = 0.6f; // seconds
    float Speed = 3.0f;    // world units per second
    float Size = 0.2f;     // world units
    glm::vec4 Color{1.0f};
    float Gravity = 0.0f;      // downward acceleration, units per second squared
    bool PlayOnEnable = false; // pooled effects play each time they are spawned
    int Seed = 1;              // directions are random but repeatable

    static void Describe(FieldList<ParticleEffect>& fields);

    // A new burst at the object's position; particles of an earlier burst live on.
    void Play();
    // Moves the object to position, then plays.
    void Play(glm::vec3 position);
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    int PlayCount() const { return playCount_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances the simulation; the frame loop calls it through Update.
    void Simulate(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float deltaTime) override { Simulate(deltaTime); }

private:
    float RandomSigned(); // uniform in [-1, 1]
    glm::vec3 RandomDirection();
    void PrepareDirections();

    std::vector<Particle> particles_;
    // Bursts are made by the thousand: each reuses these directions, turned by a random yaw.
    std::vector<glm::vec3> directions_;
    std::uint32_t random_ = 1; // xorshift state
    int playCount_ = 0;
};

} // namespace engine
