#pragma once

#include "platform/content/FieldListFwd.h"
#include "platform/physics/Collider.h"

namespace engine {

// A box: centre and size in the object's local space, oriented and scaled by its transform.
class BoxCollider : public Collider {
public:
    static void Describe(FieldList<BoxCollider>& fields);

    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);

    // The box in the world, from the object's current transform.
    OrientedBox WorldBox() const;

    Aabb WorldBounds() const override { return WorldBox().Bounds(); }

protected:
    bool Raycast(const Ray& ray, float maxDistance, float& distance,
                 glm::vec3& normal) const override;
    bool Overlaps(const SphereShape& sphere) const override;
    bool Overlaps(const OrientedBox& box) const override;
    Aabb RefreshShape() override {
        world_ = WorldBox();
        return world_.Bounds();
    }

private:
    glm::vec3 size_{1.0f};
    OrientedBox world_;
};

} // namespace engine
