/*
 * Copies a rectangle of an X11 window from the display and repacks each pixel into one fixed byte
 * order, so the result can be compared with pixels read through OpenGL.
 */
#include "helpers/WindowPixels.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xutil.h>

std::vector<unsigned> WindowPixels(GLFWwindow* window, int width, int height) {
    Display* const display = glfwGetX11Display();
    XImage* const image =
        XGetImage(display, glfwGetX11Window(window), 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::vector<unsigned> pixels;
    // XGetImage returns null when it fails; the caller then gets an empty vector.
    if (!image)
        return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    // X images start at the top row, so the rows are walked backwards.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Shifts the channel down by its mask's trailing zeros: with mask 0xFF0000, pixel
            // 0x336699 gives 0x330000 >> 16 = 0x33.
            const unsigned red = (pixel & image->red_mask) >> __builtin_ctzl(image->red_mask);
            const unsigned green = (pixel & image->green_mask) >> __builtin_ctzl(image->green_mask);
            const unsigned blue = (pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
            pixels.push_back(red | green << 8 | blue << 16 | 0xFF000000u);
        }
    XDestroyImage(image);
    return pixels;
}
