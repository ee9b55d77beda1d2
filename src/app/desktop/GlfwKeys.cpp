/*
 * Maps GLFW key codes to engine keys, first by runs of consecutive codes and then one by one for
 * the rest.
 */
#include "app/desktop/GlfwKeys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

using engine::Key;

namespace {

// Relies on the engine's keys following the same order as GLFW's within each run: GLFW_KEY_C is 2
// past A, giving Key::A + 2.
Key Offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

} // namespace

std::optional<Key> GlfwKeys::ToEngine(int glfwKey) {
    if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
        return Offset(Key::A, glfwKey - GLFW_KEY_A);
    if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
        return Offset(Key::Num0, glfwKey - GLFW_KEY_0);
    // Keypad digits share the keys of the top row, so the two cannot be told apart afterwards.
    if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9)
        return Offset(Key::Num0, glfwKey - GLFW_KEY_KP_0);
    if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12)
        return Offset(Key::F1, glfwKey - GLFW_KEY_F1);
    switch (glfwKey) {
    case GLFW_KEY_SPACE:
        return Key::Space;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        return Key::Enter;
    case GLFW_KEY_ESCAPE:
        return Key::Escape;
    case GLFW_KEY_BACKSPACE:
        return Key::Backspace;
    case GLFW_KEY_TAB:
        return Key::Tab;
    case GLFW_KEY_LEFT:
        return Key::Left;
    case GLFW_KEY_RIGHT:
        return Key::Right;
    case GLFW_KEY_UP:
        return Key::Up;
    case GLFW_KEY_DOWN:
        return Key::Down;
    default:
        return std::nullopt;
    }
}
