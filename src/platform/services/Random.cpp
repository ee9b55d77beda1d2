#include "platform/services/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // nextafter makes the upper end reachable; rounding can land on nextafter itself (a few
    // times in 10^8 draws), so the result is held to the range.
    const float value = std::uniform_real_distribution<float>(
        min, std::nextafter(max, std::numeric_limits<float>::infinity()))(Engine());
    return std::min(value, max);
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection sampling keeps the distribution uniform over the disc.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (;;) {
        const glm::vec2 p(unit(Engine()), unit(Engine()));
        if (p.x * p.x + p.y * p.y <= 1.0f)
            return p;
    }
}

GeneralRandom::GeneralRandom()
    : engine_(
          static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {
}

int GeneralRandom::Next(int min, int max) {
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

} // namespace engine
