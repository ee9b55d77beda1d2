#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Ray.h"

namespace engine {

// Exact tests between rays and world shapes. Touching counts as overlapping. A ray reports where
// it enters a shape from outside: a ray that starts inside a shape does not hit it.
class Intersect {
public:
    // On a hit within maxDistance: the distance along the ray and the outward surface normal.
    static bool RayBox(const Ray& ray, const OrientedBox& box, float maxDistance, float& distance,
                       glm::vec3& normal);
    static bool RaySphere(const Ray& ray, const SphereShape& sphere, float maxDistance,
                          float& distance, glm::vec3& normal);
    // Where the ray meets the plane through point with normal; false when it runs parallel to
    // the plane or the plane lies behind its origin.
    static bool RayPlane(const Ray& ray, glm::vec3 point, glm::vec3 normal, float& distance);
    // The part of the ray (from, to) inside the box; false when the ray misses it.
    static bool RayAabb(const Ray& ray, const Aabb& box, float& from, float& to);

    static bool SphereSphere(const SphereShape& a, const SphereShape& b);
    static bool SphereBox(const SphereShape& sphere, const OrientedBox& box);
    // Separating axis test over the 15 candidate axes.
    static bool BoxBox(const OrientedBox& a, const OrientedBox& b);
};

} // namespace engine
