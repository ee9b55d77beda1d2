/*
 * Checks the translation from GLFW key numbers to engine keys. Keypad keys share the engine key of
 * their main counterparts, so the keypad's 7 gives Num7.
 */
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/desktop/GlfwKeys.h"

using engine::Key;

TEST(GlfwKeys, MapsEveryNamedKeyAndNothingElse) {
    const std::pair<int, Key> cases[] = {
        {GLFW_KEY_A, Key::A},
        {GLFW_KEY_Z, Key::Z},
        {GLFW_KEY_0, Key::Num0},
        {GLFW_KEY_9, Key::Num9},
        {GLFW_KEY_KP_7, Key::Num7},
        {GLFW_KEY_F1, Key::F1},
        {GLFW_KEY_F12, Key::F12},
        {GLFW_KEY_SPACE, Key::Space},
        {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_BACKSPACE, Key::Backspace},
        {GLFW_KEY_TAB, Key::Tab},
        {GLFW_KEY_LEFT, Key::Left},
        {GLFW_KEY_DOWN, Key::Down},
    };
    for (const auto& [glfw, key] : cases)
        EXPECT_EQ(GlfwKeys::ToEngine(glfw), key) << glfw;
    // GLFW_KEY_UNKNOWN is -1, so negative numbers must give no key as well. F13 directly follows
    // F12 in GLFW's numbering and tests the range's end.
    for (const int unnamed : {GLFW_KEY_F13, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_UNKNOWN, GLFW_KEY_MENU})
        EXPECT_EQ(GlfwKeys::ToEngine(unnamed), std::nullopt) << unnamed;
}
