#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in screen pixels, origin at the bottom-left corner.
struct ScreenRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    bool Contains(glm::vec2 point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace engine
