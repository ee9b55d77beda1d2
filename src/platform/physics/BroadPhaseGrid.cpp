#include "platform/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Beyond this many cells a proxy is checked by every query instead of being filed.
constexpr long long kLargeCells = 512;
constexpr float kCellBound = static_cast<float>(1 << 20);
} // namespace

BroadPhaseGrid::BroadPhaseGrid(float cellSize) {
    SetCellSize(cellSize);
}

long long BroadPhaseGrid::CellCount(glm::ivec3 min, glm::ivec3 max) {
    // A side spans at most 2^21 cells, so the whole grid holds 2^63: one past the largest count.
    // Counts that large saturate instead of wrapping to a small or negative number.
    const long long x = static_cast<long long>(max.x) - min.x + 1;
    const long long y = static_cast<long long>(max.y) - min.y + 1;
    const long long z = static_cast<long long>(max.z) - min.z + 1;
    const long long most = std::numeric_limits<long long>::max();
    if (x <= 0 || y <= 0 || z <= 0)
        return 0;
    const long long area = x * y;
    return area > most / z ? most : area * z;
}

glm::ivec3 BroadPhaseGrid::CellOf(glm::vec3 point) const {
    glm::ivec3 cell;
    for (int axis = 0; axis < 3; ++axis) {
        float scaled = std::floor(point[axis] * inverseCellSize_);
        if (!(scaled > -kCellBound)) // also catches NaN
            scaled = -kCellBound;
        scaled = std::min(scaled, kCellBound - 1.0f);
        cell[axis] = static_cast<int>(scaled);
    }
    return cell;
}

std::uint32_t BroadPhaseGrid::BeginQuery() {
    if (++stamp_ == 0) {
        // The stamp wrapped: forget every old mark so none collides with the new ones.
        for (Proxy& proxy : proxies_)
            proxy.Stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

int BroadPhaseGrid::Add(const Aabb& bounds) {
    int id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = Capacity();
        proxies_.emplace_back();
    }
    Proxy& proxy = proxies_[id];
    proxy = Proxy{};
    proxy.Bounds = bounds;
    proxy.InUse = true;
    File(id);
    return id;
}

void BroadPhaseGrid::Move(int id, const Aabb& bounds) {
    Proxy& proxy = proxies_[id];
    assert(proxy.InUse);
    const glm::ivec3 min = CellOf(bounds.Min);
    const glm::ivec3 max = CellOf(bounds.Max);
    if (!proxy.Large && min == proxy.CellMin && max == proxy.CellMax) {
        proxy.Bounds = bounds; // same cells: nothing to re-file
        Occupy(bounds);
        return;
    }
    Unfile(id);
    proxy.Bounds = bounds;
    File(id);
}

void BroadPhaseGrid::Remove(int id) {
    assert(proxies_[id].InUse);
    Unfile(id);
    proxies_[id].InUse = false;
    freeIds_.push_back(id);
}

void BroadPhaseGrid::File(int id) {
    Proxy& proxy = proxies_[id];
    proxy.CellMin = CellOf(proxy.Bounds.Min);
    proxy.CellMax = CellOf(proxy.Bounds.Max);
    proxy.Large = CellCount(proxy.CellMin, proxy.CellMax) > kLargeCells;
    if (proxy.Large) {
        large_.push_back(id);
        return;
    }
    ++filedCount_;
    Occupy(proxy.Bounds);
    const glm::ivec3 min = proxy.CellMin;
    const glm::ivec3 max = proxy.CellMax;
    proxy.OtherSlots.clear();
    int index = 0;
    for (int x = min.x; x <= max.x; ++x)
        for (int y = min.y; y <= max.y; ++y)
            for (int z = min.z; z <= max.z; ++z) {
                std::vector<int>& cell = cells_.FindOrAdd(CellTable::Key({x, y, z}));
                if (index++ == 0)
                    proxy.FirstSlot = static_cast<int>(cell.size());
                else
                    proxy.OtherSlots.push_back(static_cast<int>(cell.size()));
                cell.push_back(id);
            }
}

int& BroadPhaseGrid::SlotOf(Proxy& proxy, int index) {
    return index == 0 ? proxy.FirstSlot : proxy.OtherSlots[static_cast<std::size_t>(index - 1)];
}

int BroadPhaseGrid::IndexOf(const Proxy& proxy, glm::ivec3 cell) {
    const glm::ivec3 offset = cell - proxy.CellMin;
    const glm::ivec3 size = proxy.CellMax - proxy.CellMin + 1;
    return (offset.x * size.y + offset.y) * size.z + offset.z;
}

void BroadPhaseGrid::Occupy(const Aabb& bounds) {
    // A broken transform (NaN) must not poison the bounds every ray is clipped to.
    if (!bounds.IsFinite())
        return;
    occupied_.Min = glm::min(occupied_.Min, bounds.Min);
    occupied_.Max = glm::max(occupied_.Max, bounds.Max);
}

void BroadPhaseGrid::Unfile(int id) {
    Proxy& proxy = proxies_[id];
    if (proxy.Large) {
        // Keeps the list in insertion order so queries visit large proxies deterministically.
        large_.erase(std::find(large_.begin(), large_.end(), id));
        return;
    }
    --filedCount_;
    int index = 0;
    for (int x = proxy.CellMin.x; x <= proxy.CellMax.x; ++x)
        for (int y = proxy.CellMin.y; y <= proxy.CellMax.y; ++y)
            for (int z = proxy.CellMin.z; z <= proxy.CellMax.z; ++z) {
                // The cell's last entry takes the proxy's place, and learns its new one.
                std::vector<int>& cell = cells_.FindOrAdd(CellTable::Key({x, y, z}));
                const int at = SlotOf(proxy, index++);
                assert(at < static_cast<int>(cell.size()) && cell[at] == id);
                const int moved = cell.back();
                cell[at] = moved;
                cell.pop_back();
                if (moved != id)
                    SlotOf(proxies_[moved], IndexOf(proxies_[moved], {x, y, z})) = at;
            }
}

void BroadPhaseGrid::SetCellSize(float cellSize) {
    cellSize_ = cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 2.0f;
    inverseCellSize_ = 1.0f / cellSize_;
    cells_.Clear();
    large_.clear();
    filedCount_ = 0;
    for (int id = 0; id < Capacity(); ++id)
        if (proxies_[id].InUse)
            File(id);
}

} // namespace engine
