#pragma once

#include <vector>

struct GLFWwindow;

// What a shown window holds on the display, as the X server has it: width x height pixels from
// the bottom-left corner, bottom row first, packed like RGBA bytes read by glReadPixels (alpha
// 255). A part of the window covered by another reads as whatever covers it.
std::vector<unsigned> WindowPixels(GLFWwindow* window, int width, int height);
