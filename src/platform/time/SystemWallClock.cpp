/*
 * Reads the system clock as whole seconds since its epoch.
 */
#include "platform/time/SystemWallClock.h"

#include <chrono>

namespace engine {

std::int64_t SystemWallClock::NowSeconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast truncates toward zero: 1.9 s gives 1.
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

} // namespace engine
