/*
 * Builds a world-space box from the object's transform and tests rays, spheres and boxes against
 * it. The tests use world_, the box stored by the last RefreshShape, while WorldBox computes a new
 * one on each call.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/FieldList.h"
#include "platform/physics/Intersect.h"
#include "platform/scene/GameObject.h"

namespace engine {

void BoxCollider::Describe(FieldList<BoxCollider>& fields) {
    fields.Add("Center", &BoxCollider::center_);
    fields.Add("Size", &BoxCollider::size_);
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
}

// The last value is half extents: size 2 at scale 3 gives 3. The abs keeps them positive under a
// mirroring scale.
OrientedBox BoxCollider::WorldBox() const {
    const GameObject& object = Object();
    // Skew from non-uniform scale under rotated parents is dropped: the box stays a box.
    return {object.TransformPoint(center_), glm::mat3_cast(object.Rotation()),
            glm::abs(size_ * object.LossyScale()) * 0.5f};
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance,
                          glm::vec3& normal) const {
    return Intersect::RayBox(ray, world_, maxDistance, distance, normal);
}

bool BoxCollider::Overlaps(const SphereShape& sphere) const {
    return Intersect::SphereBox(sphere, world_);
}

bool BoxCollider::Overlaps(const OrientedBox& box) const {
    return Intersect::BoxBox(world_, box);
}

} // namespace engine
