/*
 * Finds the colliders that rays, spheres and boxes touch: the grid supplies candidates and each
 * collider's own exact test decides. A body in bodies_ has the same index as its collider's grid
 * proxy, so an id from the grid leads straight to the owner, its layer bit and whether it counts.
 * Movement and shape changes are only queued by MarkDirty; Sync applies them before a query or a
 * new cell size uses the grid. Disable and MarkDirty index by proxy without a check, so Enable
 * must have registered the collider first.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefetch.h"

namespace engine {

namespace {

// The layer must be 0 to 31 for the shift to be defined. Layer 3 gives 8, which a mask of 12
// (layers 2 and 3) lets through.
std::uint32_t LayerBit(const GameObject& object) {
    return std::uint32_t{1} << object.Layer();
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// --- colliders

void Physics::Enable(Collider& collider) {
    // Only the first enable registers the collider. Disable leaves its proxy in the grid, so
    // enabling it again just counts it.
    if (collider.proxy_ < 0) {
        collider.shapedFrom_ = collider.Object().LocalToWorld();
        collider.shaped_ = true;
        const int id = grid_.Add(collider.RefreshShape());
        if (id >= static_cast<int>(bodies_.size()))
            bodies_.resize(id + 1);
        bodies_[id] = Body{&collider, collider.creationOrder_, LayerBit(collider.Object())};
        collider.proxy_ = id;
        collider.physics_ = this;
        collider.Object().Watch();
    }
    Body& body = bodies_[collider.proxy_];
    if (!body.Counted) {
        body.Counted = true;
        ++counted_;
    }
}

// The proxy and the watch on the object stay, so moves are still tracked while queries skip the
// body.
void Physics::Disable(Collider& collider) {
    Body& body = bodies_[collider.proxy_];
    if (body.Counted) {
        body.Counted = false;
        --counted_;
    }
}

void Physics::Remove(Collider& collider) {
    if (collider.proxy_ < 0)
        return;
    // Must come before the body is cleared, while Counted still tells whether counted_ has to
    // drop.
    Disable(collider);
    grid_.Remove(collider.proxy_);
    // With no owner, an id still waiting in dirty_ is passed over by Sync.
    bodies_[collider.proxy_] = Body{};
    collider.Object().Unwatch();
    collider.proxy_ = -1;
    collider.physics_ = nullptr;
}

void Physics::MarkDirty(Collider& collider) {
    Body& body = bodies_[collider.proxy_];
    if (body.Dirty)
        return;
    body.Dirty = true;
    dirty_.push_back(collider.proxy_);
}

void Physics::ObjectChanged(GameObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (auto* collider = dynamic_cast<Collider*>(object.GetComponentAt(i));
            collider && collider->physics_ == this)
            MarkDirty(*collider);
}

void Physics::Refresh(int id) {
    Body& body = bodies_[id];
    body.Dirty = false;
    // Taken before the early return below, so a layer change counts even when the object has not
    // moved.
    body.LayerBit = LayerBit(body.Owner->Object());
    Collider& collider = *body.Owner;
    // Moved and put back between two queries (a house's punch after it pays): the shape holds.
    const glm::mat4& world = collider.Object().LocalToWorld();
    if (collider.shaped_ && world == collider.shapedFrom_)
        return;
    collider.shapedFrom_ = world;
    collider.shaped_ = true;
    grid_.Move(id, collider.RefreshShape());
}

void Physics::Sync() {
    // A removed proxy's slot may be reused meanwhile; only bodies still marked need work.
    const auto needsWork = [this](int id) {
        const Body& body = bodies_[id];
        return body.Owner && body.Dirty;
    };
    // Colliders and their objects lie apart on the heap: each is fetched a few bodies early,
    // the collider's first line first, its object once that line is there to say where it is.
    const std::size_t count = dirty_.size();
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < count; ++i) {
        // With kAhead at 4, entry 8 has its collider fetched at i = 0 and its object at i = 4, and
        // is refreshed at i = 8.
        if (const std::size_t later = i + 2 * kAhead; later < count && needsWork(dirty_[later]))
            Prefetch(bodies_[dirty_[later]].Owner);
        if (const std::size_t next = i + kAhead; next < count && needsWork(dirty_[next]))
            bodies_[dirty_[next]].Owner->Object().Prefetch();
        if (needsWork(dirty_[i]))
            Refresh(dirty_[i]);
    }
    dirty_.clear();
}

void Physics::SetCellSize(float cellSize) {
    // Pending moves go in first, so the rebuild files current bounds.
    Sync();
    grid_.SetCellSize(cellSize);
}

// --- queries

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    const float length = glm::length(ray.Direction);
    // The negated comparisons also turn away NaN; an infinite maxDistance is allowed.
    if (!(length > 0.0f) || !Finite(ray.Origin) || !Finite(ray.Direction) || !(maxDistance >= 0.0f))
        return false;
    Sync();
    // With a unit direction, distances are world units: direction (0, 0, 5) and maxDistance 10
    // reach 10 units, not 50.
    const Ray unit{ray.Origin, ray.Direction / length};
    const Body* best = nullptr;
    float bestDistance = 0.0f;
    glm::vec3 bestNormal(0.0f);
    grid_.QueryRay(unit, maxDistance, [&](int id, float& limit) {
        const Body& body = bodies_[id];
        if (!body.Counted || !(body.LayerBit & layerMask))
            return;
        float distance = 0.0f;
        glm::vec3 normal;
        if (!body.Owner->Raycast(unit, limit, distance, normal))
            return;
        // Equal distances go to the collider created first, whatever order the grid visits them
        // in. After a hit at 7 the limit is 7; a hit at 5 replaces it, and another at 5 wins only
        // with a lower Order.
        if (best &&
            (distance > bestDistance || (distance == bestDistance && body.Order > best->Order)))
            return;
        best = &body;
        bestDistance = distance;
        bestNormal = normal;
        limit = distance;
    });
    // On a miss, hit keeps what the caller had in it.
    if (!best)
        return false;
    hit.Point = unit.GetPoint(bestDistance);
    hit.Normal = bestNormal;
    hit.Distance = bestDistance;
    hit.Collider = best->Owner;
    hit.Object = &best->Owner->Object();
    return true;
}

template <class Test>
void Physics::Overlap(const Aabb& bounds, std::uint32_t layerMask, Test&& test,
                      std::vector<Collider*>& out) {
    out.clear();
    Sync();
    found_.clear();
    grid_.Query(bounds, [&](int id) {
        const Body& body = bodies_[id];
        if (body.Counted && (body.LayerBit & layerMask) && test(*body.Owner))
            found_.push_back(id);
    });
    // The grid's visiting order depends on cells and reused ids; sorting makes results repeatable.
    std::sort(found_.begin(), found_.end(),
              [this](int a, int b) { return bodies_[a].Order < bodies_[b].Order; });
    for (const int id : found_)
        out.push_back(bodies_[id].Owner);
}

void Physics::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                            std::vector<Collider*>& out) {
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        // A rejected query must not leave the previous results in out.
        out.clear();
        return;
    }
    const SphereShape sphere{center, radius};
    Overlap(
        sphere.Bounds(), layerMask,
        [&sphere](const Collider& collider) { return collider.Overlaps(sphere); }, out);
}

void Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                         std::uint32_t layerMask, std::vector<Collider*>& out) {
    if (!Finite(center) || !Finite(halfExtents)) {
        out.clear();
        return;
    }
    // The rotation need not be unit length, and negative half extents count by their size: (-1, 2,
    // 3) becomes (1, 2, 3).
    const OrientedBox box{center, glm::mat3_cast(glm::normalize(rotation)), glm::abs(halfExtents)};
    Overlap(
        box.Bounds(), layerMask,
        [&box](const Collider& collider) { return collider.Overlaps(box); }, out);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius,
                                              std::uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, layerMask, out);
    return out;
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                           glm::quat rotation, std::uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapBox(center, halfExtents, rotation, layerMask, out);
    return out;
}

} // namespace engine
