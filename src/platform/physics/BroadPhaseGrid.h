#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/CellTable.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/Intersect.h"
#include "platform/physics/Ray.h"

namespace engine {

// A uniform grid over world bounds, hashed so that only occupied cells cost memory. Each proxy
// is listed in every cell its bounds touch; a proxy spanning too many cells is kept in a short
// list that every query checks, so a ground plane does not fill thousands of cells.
class BroadPhaseGrid {
public:
    explicit BroadPhaseGrid(float cellSize = 2.0f);

    int Add(const Aabb& bounds);
    void Move(int id, const Aabb& bounds);
    void Remove(int id);
    const Aabb& Bounds(int id) const { return proxies_[id].Bounds; }
    bool InUse(int id) const { return proxies_[id].InUse; }
    int Capacity() const { return static_cast<int>(proxies_.size()); }

    float CellSize() const { return cellSize_; }
    // Re-files every proxy under the new cell size.
    void SetCellSize(float cellSize);

    // Calls visit(id) once for every proxy whose bounds touch the query bounds.
    template <class Visit> void Query(const Aabb& bounds, Visit&& visit);
    // Calls visit(id, limit) once for every proxy in the cells the ray passes before limit, cell
    // by cell along the ray (the caller runs the exact test). limit starts at maxDistance; visit
    // may lower it (to the nearest hit so far), and the walk stops at the first cell beyond it.
    template <class Visit> void QueryRay(const Ray& ray, float maxDistance, Visit&& visit);

private:
    struct Proxy {
        Aabb Bounds;
        glm::ivec3 CellMin{0};
        glm::ivec3 CellMax{0};
        // Where the proxy stands in each cell it is filed in, in the order File visits them:
        // unfiling takes it out of a crowded cell without searching the cell. Most proxies lie
        // in one cell: the first place needs no list.
        int FirstSlot = 0;
        std::vector<int> OtherSlots;
        std::uint32_t Stamp = 0;
        bool Large = false;
        bool InUse = false;
    };

    glm::ivec3 CellOf(glm::vec3 point) const;
    void File(int id);
    void Unfile(int id);
    // The proxy's place in one of its cells, by the cell's position in File's order.
    static int& SlotOf(Proxy& proxy, int index);
    static int IndexOf(const Proxy& proxy, glm::ivec3 cell);
    void Occupy(const Aabb& bounds);
    bool FirstVisit(int id);
    std::uint32_t BeginQuery();
    static long long CellCount(glm::ivec3 min, glm::ivec3 max);

    float cellSize_;
    float inverseCellSize_;
    std::vector<Proxy> proxies_;
    std::vector<int> freeIds_;
    std::vector<int> large_;
    int filedCount_ = 0; // proxies kept in cells
    CellTable cells_;
    std::uint32_t stamp_ = 0;
    // Grows to cover every filed proxy; rays are clipped to it.
    Aabb occupied_{glm::vec3(std::numeric_limits<float>::max()),
                   glm::vec3(std::numeric_limits<float>::lowest())};
};

inline bool BroadPhaseGrid::FirstVisit(int id) {
    Proxy& proxy = proxies_[id];
    if (proxy.Stamp == stamp_)
        return false;
    proxy.Stamp = stamp_;
    return true;
}

template <class Visit> void BroadPhaseGrid::Query(const Aabb& bounds, Visit&& visit) {
    BeginQuery();
    for (const int id : large_)
        if (FirstVisit(id) && proxies_[id].Bounds.Overlaps(bounds))
            visit(id);
    const glm::ivec3 min = CellOf(bounds.Min);
    const glm::ivec3 max = CellOf(bounds.Max);
    if (CellCount(min, max) > filedCount_) {
        // A query wider than the population: checking every proxy is cheaper.
        for (int id = 0; id < Capacity(); ++id)
            if (proxies_[id].InUse && FirstVisit(id) && proxies_[id].Bounds.Overlaps(bounds))
                visit(id);
        return;
    }
    for (int x = min.x; x <= max.x; ++x)
        for (int y = min.y; y <= max.y; ++y)
            for (int z = min.z; z <= max.z; ++z) {
                const std::vector<int>* cell = cells_.Find(CellTable::Key({x, y, z}));
                if (!cell)
                    continue;
                for (const int id : *cell)
                    if (FirstVisit(id) && proxies_[id].Bounds.Overlaps(bounds))
                        visit(id);
            }
}

template <class Visit>
void BroadPhaseGrid::QueryRay(const Ray& ray, float maxDistance, Visit&& visit) {
    BeginQuery();
    float limit = maxDistance;
    float from = 0.0f;
    float to = 0.0f;
    for (const int id : large_)
        if (FirstVisit(id) && Intersect::RayAabb(ray, proxies_[id].Bounds, from, to) &&
            to >= 0.0f && from <= limit)
            visit(id, limit);
    if (filedCount_ == 0 || !Intersect::RayAabb(ray, occupied_, from, to))
        return;
    float t = glm::max(from, 0.0f);
    const float end = glm::min(to, limit);
    if (t > end)
        return;

    // Walk the cells the ray passes, nearest first.
    const glm::ivec3 lastCell = CellOf(occupied_.Max);
    const glm::ivec3 firstCell = CellOf(occupied_.Min);
    glm::ivec3 cell = glm::clamp(CellOf(ray.GetPoint(t)), firstCell, lastCell);
    glm::ivec3 step(0);
    glm::vec3 next(std::numeric_limits<float>::infinity());
    glm::vec3 delta(std::numeric_limits<float>::infinity());
    for (int axis = 0; axis < 3; ++axis) {
        const float direction = ray.Direction[axis];
        if (direction == 0.0f)
            continue;
        step[axis] = direction > 0.0f ? 1 : -1;
        const float boundary =
            static_cast<float>(cell[axis] + (direction > 0.0f ? 1 : 0)) * cellSize_;
        next[axis] = (boundary - ray.Origin[axis]) / direction;
        delta[axis] = cellSize_ / glm::abs(direction);
    }
    while (t <= limit && t <= end) {
        if (const std::vector<int>* entries = cells_.Find(CellTable::Key(cell)))
            for (const int id : *entries)
                if (FirstVisit(id))
                    visit(id, limit);
        const int axis = next.x < next.y ? (next.x < next.z ? 0 : 2) : (next.y < next.z ? 1 : 2);
        t = next[axis];
        cell[axis] += step[axis];
        next[axis] += delta[axis];
        if (cell[axis] < firstCell[axis] || cell[axis] > lastCell[axis])
            return;
    }
}

} // namespace engine
