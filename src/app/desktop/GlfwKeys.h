#pragma once

#include <optional>

#include "platform/input/Key.h"

// The engine's key for a GLFW key code; nothing for keys the engine does not name.
class GlfwKeys {
public:
    static std::optional<engine::Key> ToEngine(int glfwKey);
};
