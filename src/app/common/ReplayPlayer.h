#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/ReplayScript.h"

namespace engine {
class Input;
}

// Feeds a replay into the engine's input as a person would: one move a frame, and a wait lets
// that much frame time pass before the next move.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayScript script) : script_(std::move(script)) {}

    // Call before each frame step with that frame's time.
    void BeforeFrame(engine::Input& input, float deltaSeconds);
    bool Finished() const;
    // Frames the whole replay takes at a fixed frame time.
    long FramesNeeded(float frameSeconds) const;

private:
    void Apply(const ReplayMove& move, engine::Input& input) const;

    ReplayScript script_;
    std::size_t next_ = 0;
    // In integer nanoseconds: a float countdown loses whole frames in a long wait.
    std::int64_t waitLeft_ = 0;
};
