#pragma once

#include "platform/time/WallClock.h"

namespace engine {

// The operating system's calendar clock: the scene's default.
class SystemWallClock : public WallClock {
public:
    std::int64_t NowSeconds() const override;
};

} // namespace engine
