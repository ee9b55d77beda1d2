#pragma once

namespace engine {

class GameClock;

// Timed routines: actions that run after a wait in game time, one frame, or real time.
class Routines {
public:
    // Runs every routine that is due, in deadline order.
    void Advance(const GameClock& clock);
};

} // namespace engine
