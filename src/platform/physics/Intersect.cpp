/*
 * Tests rays, spheres and boxes against each other without keeping any state. The ray and box
 * tests share ClipSlab, which cuts the ray's interval down one axis at a time and gives up once it
 * is empty. Tests with an oriented box first move the other shape into the box's frame, where the
 * box is axis aligned. Output distances are in multiples of the ray direction's length.
 */
#include "platform/physics/Intersect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Narrows [from, to] to the slab |origin + t * direction| <= half on one axis.
bool ClipSlab(float origin, float direction, float lo, float hi, float& from, float& to,
              bool& entered) {
    // A nearly parallel ray stays inside or outside the slab for its whole length, and dividing by
    // zero could give NaN.
    if (std::abs(direction) < 1e-12f)
        return origin >= lo && origin <= hi;
    const float inverse = 1.0f / direction;
    // From -5 with direction 1, the slab -0.5 to 0.5 gives near 4.5 and far 5.5.
    float near = (lo - origin) * inverse;
    float far = (hi - origin) * inverse;
    if (near > far)
        std::swap(near, far);
    // Compared before from is raised, so it tells whether this axis is now the last one entered.
    // On a tie the earlier axis keeps the entry.
    entered = near > from;
    from = std::max(from, near);
    to = std::min(to, far);
    return from <= to;
}

} // namespace

bool Intersect::RayPlane(const Ray& ray, glm::vec3 point, glm::vec3 normal, float& distance) {
    const float denominator = glm::dot(normal, ray.Direction);
    if (std::abs(denominator) < 1e-6f)
        return false;
    // From 3 above a floor and looking straight down this is -3 / -1 = 3. Either side of the plane
    // can be hit.
    const float along = glm::dot(point - ray.Origin, normal) / denominator;
    if (along < 0.0f)
        return false;
    distance = along;
    return true;
}

bool Intersect::RayAabb(const Ray& ray, const Aabb& box, float& from, float& to) {
    // Starts from the whole line, so from is negative when the origin is inside the box or the box
    // lies behind; the caller must clip it.
    from = -kInfinity;
    to = kInfinity;
    bool entered = false;
    for (int axis = 0; axis < 3; ++axis)
        if (!ClipSlab(ray.Origin[axis], ray.Direction[axis], box.Min[axis], box.Max[axis], from, to,
                      entered))
            return false;
    return true;
}

bool Intersect::RayBox(const Ray& ray, const OrientedBox& box, float maxDistance, float& distance,
                       glm::vec3& normal) {
    // In the box's frame the box is axis aligned.
    const glm::mat3 toLocal = glm::transpose(box.Axes);
    // The axes are orthonormal, so the transpose is the inverse and distances along the ray are
    // unchanged.
    const glm::vec3 origin = toLocal * (ray.Origin - box.Center);
    const glm::vec3 direction = toLocal * ray.Direction;
    float from = -kInfinity;
    float to = kInfinity;
    int entryAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        bool entered = false;
        if (!ClipSlab(origin[axis], direction[axis], -box.HalfExtents[axis], box.HalfExtents[axis],
                      from, to, entered))
            return false;
        if (entered)
            entryAxis = axis;
    }
    // A negative entry means the ray starts inside the box or has already passed it.
    if (from < 0.0f || from > maxDistance || entryAxis < 0)
        return false;
    distance = from;
    // The face entered looks against the ray: moving along +x locally, it is hit on the -x face.
    normal = box.Axes[entryAxis] * (direction[entryAxis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

bool Intersect::RaySphere(const Ray& ray, const SphereShape& sphere, float maxDistance,
                          float& distance, glm::vec3& normal) {
    const glm::vec3 offset = ray.Origin - sphere.Center;
    // Solves the quadratic with a leading factor of 1, so the direction must have unit length.
    // Aimed at a sphere of radius 1 from 5 away, c = 24, b = -5, the discriminant is 1 and t = 5 -
    // 1 = 4.
    const float c = glm::dot(offset, offset) - sphere.Radius * sphere.Radius;
    if (c < 0.0f)
        return false; // starts inside
    const float b = glm::dot(offset, ray.Direction);
    const float discriminant = b * b - c;
    // From outside, a positive b means the ray is heading away from the centre.
    if (b > 0.0f || discriminant < 0.0f)
        return false;
    // Rounding can push t just below zero when the ray starts on the surface.
    const float t = std::max(0.0f, -b - std::sqrt(discriminant));
    if (t > maxDistance)
        return false;
    distance = t;
    const glm::vec3 toSurface = ray.GetPoint(t) - sphere.Center;
    const float length = glm::length(toSurface);
    // A sphere of radius zero has no surface direction, so the normal faces back along the ray.
    normal = length > 0.0f ? toSurface / length : -ray.Direction;
    return true;
}

bool Intersect::SphereSphere(const SphereShape& a, const SphereShape& b) {
    const glm::vec3 offset = a.Center - b.Center;
    const float reach = a.Radius + b.Radius;
    return glm::dot(offset, offset) <= reach * reach;
}

bool Intersect::SphereBox(const SphereShape& sphere, const OrientedBox& box) {
    const glm::vec3 local = glm::transpose(box.Axes) * (sphere.Center - box.Center);
    // The nearest point of the box to the sphere's centre. A centre inside the box clamps to
    // itself, giving distance zero and an overlap.
    const glm::vec3 closest = glm::clamp(local, -box.HalfExtents, box.HalfExtents);
    const glm::vec3 offset = local - closest;
    return glm::dot(offset, offset) <= sphere.Radius * sphere.Radius;
}

bool Intersect::BoxBox(const OrientedBox& a, const OrientedBox& b) {
    // r[i][j] = a's axis i in b's frame; the small bias keeps near-parallel edge pairs from
    // producing a degenerate cross-product axis.
    constexpr float kBias = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.Axes[i], b.Axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kBias;
        }
    const glm::vec3 offset = b.Center - a.Center;
    const glm::vec3 t(glm::dot(offset, a.Axes[0]), glm::dot(offset, a.Axes[1]),
                      glm::dot(offset, a.Axes[2]));
    const glm::vec3& ea = a.HalfExtents;
    const glm::vec3& eb = b.HalfExtents;

    // The boxes are apart as soon as the centre distance along one axis exceeds the sum of both
    // reaches: aligned unit cubes 1.2 apart on x fail at 1.2 > 0.5 + 0.5.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb)
            return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // t is in a's frame, so column j of r projects it onto b's axis j.
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) > ra + eb[j])
            return false;
    }
    // Axis a_i x b_j.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The cross axis is perpendicular to a's axis i and b's axis j, so those two extents
            // drop out. It is not normalized, but both sides of the comparison scale alike.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > ra + rb)
                return false;
        }
    }
    return true;
}

} // namespace engine
