#pragma once

namespace engine {

// Asks the processor to start fetching the line at address, ahead of a loop reaching it. Never
// faults, so any address will do, even one of an object already gone. Written out, not looped:
// the compiler drops a loop that does nothing but prefetch.
inline void Prefetch(const void* address) {
    __builtin_prefetch(address);
}

} // namespace engine
