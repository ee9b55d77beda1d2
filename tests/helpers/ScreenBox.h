#pragma once

#include <initializer_list>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/Camera.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/interface/ScreenRect.h"
#include "platform/scene/GameObject.h"

// The screen box of an interface element, on a world canvas (seen by the main camera) or on the
// screen (seen by the interface camera), in pixels from the bottom-left corner.
struct ScreenBox {
    glm::vec2 Min{1e9f};
    glm::vec2 Max{-1e9f};

    static ScreenBox Of(const engine::GameObject& element, const engine::Camera& camera) {
        ScreenBox box;
        for (const glm::vec3& corner :
             element.GetComponent<engine::InterfaceRect>()->WorldCorners())
            box.Add(glm::vec2(camera.WorldToScreenPoint(corner)));
        return box;
    }
    // Of a world point set: a plot's top face from its corners, say.
    static ScreenBox Of(std::initializer_list<glm::vec3> points, const engine::Camera& camera) {
        ScreenBox box;
        for (const glm::vec3& point : points)
            box.Add(glm::vec2(camera.WorldToScreenPoint(point)));
        return box;
    }
    static ScreenBox Of(const engine::ScreenRect& rect) {
        return {{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height}};
    }

    void Add(glm::vec2 point) {
        Min = glm::min(Min, point);
        Max = glm::max(Max, point);
    }
    void Add(const ScreenBox& other) {
        Add(other.Min);
        Add(other.Max);
    }
    glm::vec2 Size() const { return Max - Min; }
    bool Overlaps(const ScreenBox& other) const {
        return Min.x < other.Max.x && other.Min.x < Max.x && Min.y < other.Max.y &&
               other.Min.y < Max.y;
    }
    bool Inside(const ScreenBox& other, float slack = 0.5f) const {
        return Min.x >= other.Min.x - slack && Min.y >= other.Min.y - slack &&
               Max.x <= other.Max.x + slack && Max.y <= other.Max.y + slack;
    }
};
