#pragma once

#include <cstdint>

namespace engine {

// The machine's calendar time in whole seconds since 1970 (UTC), for what happens while the game
// is not running. Unlike game time it may jump either way: the player can set it back or
// forward, so readers treat a difference of two readings as a claim to check, never a fact.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t NowSeconds() const = 0;
};

} // namespace engine
