#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box in world space, the broad phase's bound of a shape.
struct Aabb {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return Min.x <= other.Max.x && other.Min.x <= Max.x && Min.y <= other.Max.y &&
               other.Min.y <= Max.y && Min.z <= other.Max.z && other.Min.z <= Max.z;
    }
    bool IsFinite() const;
};

// A box in world space: centre, unit axes (the columns of Axes) and half extents along them.
struct OrientedBox {
    glm::vec3 Center{0.0f};
    glm::mat3 Axes{1.0f};
    glm::vec3 HalfExtents{0.5f};

    Aabb Bounds() const;
};

struct SphereShape {
    glm::vec3 Center{0.0f};
    float Radius = 0.5f;

    Aabb Bounds() const { return {Center - glm::vec3(Radius), Center + glm::vec3(Radius)}; }
};

} // namespace engine
