#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Hands out the small blocks that hold the scene's life tokens. Thousands of them are read on
// every frame through weak references; taken from slabs they sit side by side instead of one
// per heap line beside the objects they outlive. Game-thread only, like the scene itself.
class LifeTokenPool {
public:
    static constexpr std::size_t BlockSize = 32;

    LifeTokenPool() = delete;

    static void* Take();
    static void Give(void* block);

    // For std::allocate_shared: blocks that fit come from the pool, anything else from the heap.
    template <class T> struct Allocator {
        using value_type = T;
        Allocator() = default;
        template <class U> Allocator(const Allocator<U>&) {}

        static constexpr bool Fits(std::size_t n) {
            return n == 1 && sizeof(T) <= BlockSize && alignof(T) <= alignof(std::max_align_t);
        }
        T* allocate(std::size_t n) {
            if (Fits(n))
                return static_cast<T*>(Take());
            return static_cast<T*>(::operator new(n * sizeof(T)));
        }
        void deallocate(T* p, std::size_t n) {
            if (Fits(n))
                Give(p);
            else
                ::operator delete(p);
        }
        template <class U> bool operator==(const Allocator<U>&) const { return true; }
    };
};

} // namespace engine
