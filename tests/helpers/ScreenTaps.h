#pragma once

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "platform/interface/InterfaceRect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

// Where an interface element shows on a screen canvas in pixels (the fixture worlds' canvas).
inline glm::vec2 ScreenCentre(const engine::GameObject& element) {
    const auto corners = element.GetComponent<engine::InterfaceRect>()->WorldCorners();
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// A finger down and up again at a screen point, a frame each, through the engine's input.
inline void Tap(engine::Scene& scene, glm::vec2 screen, float dt = 1.0f / 60.0f) {
    scene.GetInput().PointerDown(screen);
    scene.Step(dt);
    scene.GetInput().PointerUp(screen);
    scene.Step(dt);
}

inline void Tap(engine::Scene& scene, const engine::GameObject& element) {
    Tap(scene, ScreenCentre(element));
}
