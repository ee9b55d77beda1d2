#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"

namespace engine {

class Physics;

// A shape that physics queries find. It counts while it is enabled and its object is active in
// the hierarchy; its layer is its object's layer. Moving, rotating or scaling the object (or a
// parent) is seen by the next query.
class Collider : public Component {
public:
    ~Collider() override;

    // The shape's centre in the object's local space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);

    // The shape's bounds in the world, from the object's current transform.
    virtual Aabb WorldBounds() const = 0;

    // Creation order within the scene; query results come in this order.
    std::uint64_t CreationOrder() const { return creationOrder_; }

protected:
    Collider() = default;

    // Recomputes the cached world shape from the object's transform; returns its bounds.
    virtual Aabb RefreshShape() = 0;
    // Exact tests against the cached world shape.
    virtual bool Raycast(const Ray& ray, float maxDistance, float& distance,
                         glm::vec3& normal) const = 0;
    virtual bool Overlaps(const SphereShape& sphere) const = 0;
    virtual bool Overlaps(const OrientedBox& box) const = 0;
    // Tells the physics that the shape changed, so the next query sees it.
    void ShapeChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    glm::vec3 center_{0.0f};

private:
    friend class Physics;

    Physics* physics_ = nullptr;
    int proxy_ = -1;
    std::uint64_t creationOrder_ = 0;
    // The world transform the cached shape was computed from; unset while the shape is stale.
    glm::mat4 shapedFrom_{0.0f};
    bool shaped_ = false;
};

} // namespace engine
