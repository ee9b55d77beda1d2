#pragma once

#include <cstddef>

namespace engine {

// Where components live. Components of one size come from slabs of their own, handed out in
// order, so the components of a kind made one after another sit side by side instead of one per
// stretch of heap among their objects, children and colliders: a pass over every component of a
// kind (the game's income timers over its plots) reads memory in order. Freed cells are reused;
// slabs are kept for the process, since a component held by a static may end after main returns.
// Large components come from the heap, and so does every component under the address sanitizer,
// so that a read of a freed one is still reported. Game thread only, like the scene itself.
class ComponentSlabs {
public:
    // Components up to this size come from slabs.
    static constexpr std::size_t LargestCell = 1024;

    ComponentSlabs() = delete;

    static void* Take(std::size_t size);
    // size: as given to Take.
    static void Give(void* cell, std::size_t size);
};

} // namespace engine
