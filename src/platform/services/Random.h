#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace engine {

// The engine's shared generator. Deterministic once seeded, so tests seed it.
class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer in [min, max): lower included, upper excluded. Returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // A uniformly distributed point inside the unit circle.
    static glm::vec2 InsideUnitCircle();

private:
    static std::mt19937& Engine();
};

// A general-purpose generator seeded from the clock, separate from the shared one.
class GeneralRandom {
public:
    GeneralRandom();
    explicit GeneralRandom(std::uint32_t seed) : engine_(seed) {}
    // Integer in [min, max): lower included, upper excluded. Returns min when max <= min.
    int Next(int min, int max);

private:
    std::mt19937 engine_;
};

} // namespace engine
