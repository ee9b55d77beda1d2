/*
 * Holds an origin and a unit direction, so GetPoint's distance is a true length.
 */
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, -1.0f}; // unit length

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace engine
