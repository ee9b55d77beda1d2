#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// The occupied cells of a uniform grid: an open-addressing hash from cell coordinates to the
// list of entries in that cell. Cells are never removed; an emptied cell keeps its (empty) list.
class CellTable {
public:
    // Coordinates are clamped to +-2^20 cells.
    static std::uint64_t Key(glm::ivec3 cell);

    const std::vector<int>* Find(std::uint64_t key) const;
    std::vector<int>& FindOrAdd(std::uint64_t key);
    void Clear();

private:
    std::size_t SlotOf(std::uint64_t key) const;
    void Grow();

    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> lists_; // index into entries_, per slot
    std::vector<std::vector<int>> entries_;
    int shift_ = 64; // 64 - log2(table size)
};

} // namespace engine
