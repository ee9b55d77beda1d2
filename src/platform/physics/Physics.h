#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/BroadPhaseGrid.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/TransformListener.h"

namespace engine {

class Collider;
class GameObject;

// Physics queries over the colliders of the scene. A layer mask selects layers (bit i = layer
// i). Only colliders that are enabled and active in the hierarchy are found. Overlap results
// come in collider creation order (for loaded content, hierarchy order); touching counts.
//
// Colliders are filed in a uniform grid; a collider reports its transform changes, and the
// grid is brought up to date at the start of the next query, so a query costs only the cells it
// touches.
class Physics final : public TransformListener {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The nearest collider the ray enters within maxDistance; a collider the ray starts inside
    // is not hit. Equal distances go to the earlier created collider.
    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit);
    bool Raycast(const Ray& ray, RaycastHit& hit) {
        return Raycast(ray, std::numeric_limits<float>::infinity(), AllLayers, hit);
    }

    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                         std::uint32_t layerMask = AllLayers);
    // An oriented box given by its centre, half extents along its axes and rotation.
    std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                      std::uint32_t layerMask = AllLayers);
    // The same, filling out (cleared first) to spare an allocation per query.
    void OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                       std::vector<Collider*>& out);
    void OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                    std::uint32_t layerMask, std::vector<Collider*>& out);

    // Colliders currently found by queries.
    int CountedColliders() const { return counted_; }
    // Width of a grid cell in world units; best around the size of a typical collider.
    float CellSize() const { return grid_.CellSize(); }
    void SetCellSize(float cellSize);

    // Marks the object's colliders for refreshing before the next query.
    void ObjectChanged(GameObject& object) override;

private:
    friend class Collider;

    struct Body {
        Collider* Owner = nullptr;
        std::uint64_t Order = 0;
        std::uint32_t LayerBit = 0;
        bool Counted = false;
        bool Dirty = false;
    };

    std::uint64_t NextCreationOrder() { return ++creationCount_; }
    void Enable(Collider& collider);
    void Disable(Collider& collider);
    void Remove(Collider& collider);
    void MarkDirty(Collider& collider);
    // The object's transform or layer changed.
    void Sync();
    void Refresh(int id);
    template <class Test>
    void Overlap(const Aabb& bounds, std::uint32_t layerMask, Test&& test,
                 std::vector<Collider*>& out);

    BroadPhaseGrid grid_;
    std::vector<Body> bodies_; // by grid proxy id
    std::vector<int> dirty_;
    std::vector<int> found_;
    std::uint64_t creationCount_ = 0;
    int counted_ = 0;
};

} // namespace engine
