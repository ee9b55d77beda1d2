#pragma once

#include <span>

struct GLFWwindow;
struct _XDisplay;

namespace engine {
struct PixelBox;
}

// How a GLFW window's frames reach the screen through GLX, and what its back buffer holds after:
// a swap whose back buffer's age the driver tells, a copy of boxes of the back buffer to the
// window (the back buffer stays as it was), or a plain swap, after which nothing is known.
class GlxPresenter {
public:
    enum class Way { Swap, SwapWithAge, CopyBoxes };

    // The best way the window's drawable offers (never CopyBoxes unless allowed); Swap alone
    // when its context is not GLX's. Its context must be current.
    explicit GlxPresenter(GLFWwindow* window, bool copyAllowed = true);

    Way Presents() const { return way_; }
    // SwapWithAge only: which earlier frame the back buffer holds (0: none), as the driver says.
    int SwapAge() const;
    // CopyBoxes only: shows these boxes of the back buffer (pixels, origin bottom-left); false
    // when the display refused them (the drawable changed size under the frame).
    bool Copy(std::span<const engine::PixelBox> boxes) const;

private:
    _XDisplay* display_ = nullptr;
    unsigned long drawable_ = 0; // a GLXDrawable
    Way way_ = Way::Swap;
};
