#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class GestureKind { TouchStart, SimpleTap, DoubleTap };

// What the gesture service reports, in screen pixels (origin bottom-left).
struct Gesture {
    GestureKind Kind = GestureKind::TouchStart;
    glm::vec2 Position{0.0f};      // where the pointer is; for taps, where it lifted
    glm::vec2 StartPosition{0.0f}; // where it went down
    float Duration = 0.0f;         // seconds held (real time); 0 for a touch-start
};

} // namespace engine
