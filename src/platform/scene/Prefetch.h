#pragma once

#include <cstddef>

namespace engine {

// Ask the processor to start fetching memory ahead of a loop reaching it. They never fault, so
// any address will do, even one of an object already gone.
inline void Prefetch(const void* address) {
    __builtin_prefetch(address);
}

inline void PrefetchRange(const void* start, std::size_t bytes) {
    constexpr std::size_t kLine = 64; // the cache line of the processors we run on
    const char* const first = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += kLine)
        Prefetch(first + offset);
    Prefetch(first + bytes - 1); // the range need not start on a line
}

} // namespace engine
