/*
 * Maps packed cell coordinates to lists of ids by open addressing with linear probing. keys_ and
 * lists_ are parallel arrays of slots, and lists_ holds the index of the cell's list in entries_.
 * Growing re-places only the slots, so an index stays valid until Clear. A reference from
 * FindOrAdd lasts only until another new key is added, as entries_ may then reallocate.
 */
#include "platform/physics/CellTable.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {
constexpr int kCellLimit = 1 << 20;
}

// Each coordinate is shifted to be non-negative and takes 21 bits, so -1 becomes 1048575. The top
// bit stays zero, which keeps every key distinct from kEmpty.
std::uint64_t CellTable::Key(glm::ivec3 cell) {
    auto field = [](int value) {
        return static_cast<std::uint64_t>(std::clamp(value, -kCellLimit, kCellLimit - 1) +
                                          kCellLimit);
    };
    return field(cell.x) | field(cell.y) << 21 | field(cell.z) << 42;
}

std::size_t CellTable::SlotOf(std::uint64_t key) const {
    // Fibonacci hashing: the top bits of the product depend on every coordinate.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
}

const std::vector<int>* CellTable::Find(std::uint64_t key) const {
    if (keys_.empty())
        return nullptr;
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        if (keys_[slot] == key)
            return &entries_[lists_[slot]];
        if (keys_[slot] == kEmpty)
            return nullptr;
    }
}

std::vector<int>& CellTable::FindOrAdd(std::uint64_t key) {
    // Keeps at least half the slots empty, so every probe loop ends: 64 slots hold 32 lists, and
    // the 33rd doubles the table.
    if ((entries_.size() + 1) * 2 > keys_.size())
        Grow();
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = SlotOf(key);
    for (; keys_[slot] != kEmpty; slot = (slot + 1) & mask)
        if (keys_[slot] == key)
            return entries_[lists_[slot]];
    keys_[slot] = key;
    lists_[slot] = static_cast<std::uint32_t>(entries_.size());
    return entries_.emplace_back();
}

void CellTable::Grow() {
    const std::vector<std::uint64_t> oldKeys = std::move(keys_);
    const std::vector<std::uint32_t> oldLists = std::move(lists_);
    const std::size_t size = std::max<std::size_t>(64, oldKeys.size() * 2);
    shift_ = 64 - std::countr_zero(size);
    keys_.assign(size, kEmpty);
    lists_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] == kEmpty)
            continue;
        std::size_t slot = SlotOf(oldKeys[i]);
        while (keys_[slot] != kEmpty)
            slot = (slot + 1) & mask;
        keys_[slot] = oldKeys[i];
        lists_[slot] = oldLists[i];
    }
}

void CellTable::Clear() {
    keys_.clear();
    lists_.clear();
    // A shift by 64 is undefined, so SlotOf must not run until Grow has set a real table size.
    shift_ = 64;
    entries_.clear();
}

} // namespace engine
