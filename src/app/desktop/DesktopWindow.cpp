/*
 * Opens a GLFW window with its GL context, feeds its events to the attached scene and shows
 * finished frames. GLFW's callbacks find their object through the window's user pointer, and those
 * that need a scene do nothing while none is attached. For each frame ReadyBackBuffer comes before
 * drawing and Present after it. Where frames are shown by copying, the two share backHoldsShown_,
 * windowShowsAll_ and shownSize_ to decide whether a partial copy is enough.
 */
#include "app/desktop/DesktopWindow.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

#include "platform/input/Input.h"
#include "render/Gl.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/desktop/GlfwKeys.h"
#include "platform/scene/Scene.h"
#include "render/DirtyRegion.h"

std::string DesktopWindow::lastError_;

// The GL driver is unloaded when the display closes, leaving whatever it never freed to be
// reported as leaks that cannot be traced to it. Kept loaded, its leftovers stay reachable.
void DesktopWindow::PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD finds only libraries already loaded, so this must run once the context
            // has brought the driver in. RTLD_NODELETE then keeps the library mapped after its
            // last close.
            if (path.ends_with("_dri.so") || path.find("/dri/") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Settings& settings, std::string& error) {
    // Set before glfwInit, so that a failed start also leaves its reason in lastError_.
    glfwSetErrorCallback([](int, const char* description) {
        lastError_ = description ? description : "unknown GLFW error";
    });
    if (!glfwInit()) {
        error = "cannot open a window: " + lastError_;
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, settings.Visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window =
        glfwCreateWindow(settings.Width, settings.Height, settings.Title, nullptr, nullptr);
    if (!window) {
        error = "cannot open a window: " + lastError_;
        // No DesktopWindow exists yet whose destructor would shut GLFW down.
        glfwTerminate();
        return nullptr;
    }
    // The context must be current before the next steps: the swap interval applies to the current
    // context, and the presenter made in the constructor queries it too.
    glfwMakeContextCurrent(window);
    PinGlDriver();
    glfwSwapInterval(settings.Vsync ? 1 : 0);
    // The constructor is private, so std::make_unique cannot call it.
    auto host = std::unique_ptr<DesktopWindow>(
        new DesktopWindow(window, settings.Vsync, settings.PresentByCopy));
    host->InstallCallbacks();
    return host;
}

DesktopWindow::DesktopWindow(GLFWwindow* window, bool vsync, bool presentByCopy)
    : window_(window), presenter_(window, presentByCopy), vsync_(vsync) {}

DesktopWindow::~DesktopWindow() {
    // The window goes first, as glfwTerminate ends the library that the call needs.
    glfwDestroyWindow(window_);
    glfwTerminate();
}

DesktopWindow& DesktopWindow::From(GLFWwindow* window) {
    return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

void DesktopWindow::InstallCallbacks() {
    // Set before any callback is installed, since From dereferences this pointer unchecked. It
    // stays valid because the object lives on the heap and cannot be copied.
    glfwSetWindowUserPointer(window_, this);
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        DesktopWindow& self = From(w);
        self.OnCursor(self.ToScreen(x, y));
    });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        From(w).OnButton(button, action);
    });
    glfwSetScrollCallback(window_, [](GLFWwindow* w, double, double y) {
        if (engine::Scene* scene = From(w).scene_)
            scene->GetInput().Scroll(static_cast<float>(y));
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
        engine::Scene* scene = From(w).scene_;
        // Key repeats and releases are dropped, so a held key gives one KeyDown.
        if (action != GLFW_PRESS || !scene)
            return;
        if (const auto mapped = GlfwKeys::ToEngine(key))
            scene->GetInput().KeyDown(*mapped);
    });
    // Uncovered, shown again or resized: what the window showed is gone.
    glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { From(w).windowShowsAll_ = false; });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        if (engine::Scene* scene = From(w).scene_)
            scene->NotifyFocus(focused == GLFW_TRUE);
    });
}

// With a 540x960 window and a 1080x1920 framebuffer, the cursor at (100, 200) becomes (200, 1920 -
// 400) = (200, 1520). A window of size zero falls back to a scale of 1 instead of dividing by
// zero.
glm::vec2 DesktopWindow::ToScreen(double x, double y) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &width, &height);
    const double scaleX = windowWidth > 0 ? static_cast<double>(width) / windowWidth : 1.0;
    const double scaleY = windowHeight > 0 ? static_cast<double>(height) / windowHeight : 1.0;
    return {static_cast<float>(x * scaleX), static_cast<float>(height - y * scaleY)};
}

void DesktopWindow::OnCursor(glm::vec2 screen) {
    // Kept even without a scene, because button events carry no position and OnButton uses this
    // one.
    cursor_ = screen;
    if (!scene_)
        return;
    scene_->GetInput().PointerMove(screen);
    if (pinching_)
        UpdatePinch(screen);
}

void DesktopWindow::OnButton(int button, int action) {
    if (!scene_)
        return;
    engine::Input& input = scene_->GetInput();
    const bool pressed = action == GLFW_PRESS;
    // Both buttons drive the same pointer, so a press of one is ignored while the other is held.
    if (button == GLFW_MOUSE_BUTTON_LEFT && !pinching_) {
        leftHeld_ = pressed;
        pressed ? input.PointerDown(cursor_) : input.PointerUp(cursor_);
    } else if (button == GLFW_MOUSE_BUTTON_RIGHT && !leftHeld_) {
        pinching_ = pressed;
        if (pressed) {
            input.PointerDown(cursor_);
            UpdatePinch(cursor_);
        } else {
            input.PointerUp(cursor_);
            input.SetExtraTouches({});
        }
    }
}

void DesktopWindow::UpdatePinch(glm::vec2 screen) {
    const glm::vec2 size(FramebufferSize());
    // The screen centre is the midpoint of the two fingers: on 1080x1920 a cursor at (300, 500)
    // puts the second at (780, 1420). Its id stays 1, so it remains one touch as it moves.
    const glm::vec2 mirrored = size - screen;
    scene_->GetInput().SetExtraTouches({engine::Touch{1, mirrored, true}});
}

void DesktopWindow::PollEvents() {
    glfwPollEvents();
}

std::optional<int> DesktopWindow::ReadyBackBuffer() {
    switch (presenter_.Presents()) {
    case GlxPresenter::Way::SwapWithAge:
        return presenter_.SwapAge();
    case GlxPresenter::Way::CopyBoxes:
        // The driver takes a new drawable size only at a swap (or the first frame): without one
        // the frame would be drawn at the old size.
        if (shownSize_ != glm::ivec2(0) && FramebufferSize() != shownSize_) {
            // The swap also clears backHoldsShown_, so this call returns 0 and the next frame is
            // drawn whole. Recording the new size keeps the swap from repeating on the next call.
            SwapBuffers();
            shownSize_ = FramebufferSize();
        }
        return backHoldsShown_ ? 1 : 0;
    case GlxPresenter::Way::Swap:
        break;
    }
    return std::nullopt;
}

void DesktopWindow::Present(const engine::DirtyRegion& changes) {
    const glm::ivec2 size = FramebufferSize();
    if (presenter_.Presents() != GlxPresenter::Way::CopyBoxes) {
        SwapBuffers();
        return;
    }
    const engine::PixelBox all{0, 0, size.x, size.y};
    // Boxes alone are enough only if the window and the back buffer both hold the last frame at
    // this size, and the changes were gathered for the same size. Otherwise everything is copied.
    const bool whole = !windowShowsAll_ || !backHoldsShown_ || size != shownSize_ ||
                       changes.All() || changes.Width() != size.x || changes.Height() != size.y;
    // After a refused copy the frame is swapped in instead. shownSize_ keeps its old value, so
    // ReadyBackBuffer can still notice a resize.
    if (!presenter_.Copy(whole ? std::span(&all, 1) : changes.Boxes())) {
        SwapBuffers();
        return;
    }
    backHoldsShown_ = true;
    windowShowsAll_ = true;
    shownSize_ = size;
}

void DesktopWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
    backHoldsShown_ = false; // a swap leaves the back buffer undefined
    windowShowsAll_ = true;
}

bool DesktopWindow::PresentsPaced() const {
    // The swap interval governs swaps, not copies, so copied frames do not pace the loop even with
    // vsync on.
    return vsync_ && presenter_.Presents() != GlxPresenter::Way::CopyBoxes;
}

bool DesktopWindow::CloseRequested() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void DesktopWindow::RequestClose() {
    // Only raises the flag that CloseRequested reads; the window stays open until the destructor.
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

glm::ivec2 DesktopWindow::FramebufferSize() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    return {width, height};
}

float DesktopWindow::PixelsPerPoint() const {
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    const glm::ivec2 size = FramebufferSize();
    // Taken from the widths alone: 1080 pixels over 540 coordinates gives 2. A zero width on
    // either side gives 1, so callers never get a zero scale.
    return windowWidth > 0 && size.x > 0 ? static_cast<float>(size.x) / windowWidth : 1.0f;
}
