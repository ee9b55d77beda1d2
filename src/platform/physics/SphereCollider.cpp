/*
 * Answers ray and overlap queries from world_, a world-space copy of the sphere that RefreshShape
 * rebuilds through WorldSphere. The queries do not look at the object's transform, so they are
 * only as current as the last refresh.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldList.h"
#include "platform/physics/Intersect.h"
#include "platform/scene/GameObject.h"

namespace engine {

void SphereCollider::Describe(FieldList<SphereCollider>& fields) {
    fields.Add("Center", &SphereCollider::center_);
    fields.Add("Radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// The largest axis scales the radius: 0.5 under a scale of (1, 2, 3) gives 1.5, so the shape stays
// a sphere.
SphereShape SphereCollider::WorldSphere() const {
    const GameObject& object = Object();
    const glm::vec3 scale = object.LossyScale();
    return {object.TransformPoint(center_),
            std::abs(radius_) * std::max({scale.x, scale.y, scale.z})};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, float& distance,
                             glm::vec3& normal) const {
    return Intersect::RaySphere(ray, world_, maxDistance, distance, normal);
}

bool SphereCollider::Overlaps(const SphereShape& sphere) const {
    return Intersect::SphereSphere(world_, sphere);
}

bool SphereCollider::Overlaps(const OrientedBox& box) const {
    return Intersect::SphereBox(world_, box);
}

} // namespace engine
