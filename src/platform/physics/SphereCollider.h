#pragma once

#include "platform/content/FieldListFwd.h"
#include "platform/physics/Collider.h"

namespace engine {

// A sphere: centre in the object's local space and a radius scaled by the object's largest
// world scale axis.
class SphereCollider : public Collider {
public:
    static void Describe(FieldList<SphereCollider>& fields);

    float Radius() const { return radius_; }
    void SetRadius(float radius);

    // The sphere in the world, from the object's current transform.
    SphereShape WorldSphere() const;

    Aabb WorldBounds() const override { return WorldSphere().Bounds(); }

protected:
    bool Raycast(const Ray& ray, float maxDistance, float& distance,
                 glm::vec3& normal) const override;
    bool Overlaps(const SphereShape& sphere) const override;
    bool Overlaps(const OrientedBox& box) const override;
    Aabb RefreshShape() override {
        world_ = WorldSphere();
        return world_.Bounds();
    }

private:
    float radius_ = 0.5f;
    SphereShape world_;
};

} // namespace engine
