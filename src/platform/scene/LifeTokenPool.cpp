#include "platform/scene/LifeTokenPool.h"

#include <memory>
#include <vector>

namespace engine {

namespace {

union Block {
    Block* Next;
    alignas(std::max_align_t) unsigned char Bytes[LifeTokenPool::BlockSize];
};

constexpr std::size_t SlabBlocks = 2048; // 64 KB

struct Slabs {
    std::vector<std::unique_ptr<Block[]>> Owned;
    Block* Free = nullptr;
};

// Never destroyed: references held by statics may drop their tokens after main returns.
Slabs& Pool() {
    static Slabs* const pool = new Slabs();
    return *pool;
}

} // namespace

void* LifeTokenPool::Take() {
    Slabs& pool = Pool();
    if (!pool.Free) {
        pool.Owned.push_back(std::make_unique<Block[]>(SlabBlocks));
        Block* const slab = pool.Owned.back().get();
        // Linked so that the first block is handed out first: tokens made together stay in order.
        for (std::size_t i = SlabBlocks; i-- > 0;) {
            slab[i].Next = pool.Free;
            pool.Free = &slab[i];
        }
    }
    Block* const block = pool.Free;
    pool.Free = block->Next;
    return block;
}

void LifeTokenPool::Give(void* block) {
    Slabs& pool = Pool();
    Block* const freed = static_cast<Block*>(block);
    freed->Next = pool.Free;
    pool.Free = freed;
}

} // namespace engine
