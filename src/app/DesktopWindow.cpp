/*
 * Owns the GLFW window with its OpenGL 3.3 core context and feeds its events to the scene's input.
 * Open sets up GLFW, the window and the context in that order and then installs the callbacks;
 * these run during PollEvents and find their DesktopWindow through the window's user pointer.
 * Cursor positions are turned into framebuffer pixels with y upwards before anything else sees
 * them. The left button acts as one finger, the right button as a two-finger pinch, and while no
 * scene is set input is not passed on.
 */
#include "app/DesktopWindow.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

#include "platform/input/Input.h"
#include "render/Gl.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/GlfwKeys.h"
#include "platform/scene/Scene.h"

std::string DesktopWindow::lastError_;

// The GL driver is unloaded when the display closes, leaving whatever it never freed to be
// reported as leaks that cannot be traced to it. Kept loaded, its leftovers stay reachable.
void DesktopWindow::PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new: it only adds the no-delete flag to a library already
            // in the process. The main program may be listed with an empty name, which matches
            // neither test.
            if (path.ends_with("_dri.so") || path.find("/dri/") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Settings& settings, std::string& error) {
    // Installed before glfwInit, which GLFW allows, so that a failing init already leaves its
    // reason in lastError_.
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
        // The message is copied before glfwTerminate, which could report an error of its own and
        // overwrite lastError_.
        error = "cannot open a window: " + lastError_;
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    // The driver is in the process once the context exists; any earlier there might be nothing to
    // pin. The swap interval below also needs the current context.
    PinGlDriver();
    glfwSwapInterval(settings.Vsync ? 1 : 0);
    auto host = std::unique_ptr<DesktopWindow>(new DesktopWindow(window));
    host->InstallCallbacks();
    return host;
}

DesktopWindow::~DesktopWindow() {
    // glfwTerminate shuts GLFW down for the whole process, so no two of these windows can be alive
    // at once.
    glfwDestroyWindow(window_);
    glfwTerminate();
}

DesktopWindow& DesktopWindow::From(GLFWwindow* window) {
    return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

void DesktopWindow::InstallCallbacks() {
    // The callbacks cast this pointer back, so it is set before they are, and the object must keep
    // its address while the window lives.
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
        // Only the first press is passed on; repeats and releases are dropped, as are keys without
        // a mapping.
        if (action != GLFW_PRESS || !scene)
            return;
        if (const auto mapped = GlfwKeys::ToEngine(key))
            scene->GetInput().KeyDown(*mapped);
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        if (engine::Scene* scene = From(w).scene_)
            scene->NotifyFocus(focused == GLFW_TRUE);
    });
}

glm::vec2 DesktopWindow::ToScreen(double x, double y) const {
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window_, &width, &height);
    // GLFW gives the cursor in window units from the top left. With a 360x640 window on a 720x1280
    // framebuffer both scales are 2, so (90, 160) becomes (180, 1280 - 320) = (180, 960). A window
    // of size zero falls back to 1 to avoid dividing by zero.
    const double scaleX = windowWidth > 0 ? static_cast<double>(width) / windowWidth : 1.0;
    const double scaleY = windowHeight > 0 ? static_cast<double>(height) / windowHeight : 1.0;
    return {static_cast<float>(x * scaleX), static_cast<float>(height - y * scaleY)};
}

void DesktopWindow::OnCursor(glm::vec2 screen) {
    // Remembered even without a scene, because button events carry no position and use this one.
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
    // One button has the pointer at a time: the left is ignored during a pinch, and the right
    // while the left is held.
    if (button == GLFW_MOUSE_BUTTON_LEFT && !pinching_) {
        leftHeld_ = pressed;
        pressed ? input.PointerDown(cursor_) : input.PointerUp(cursor_);
    } else if (button == GLFW_MOUSE_BUTTON_RIGHT && !leftHeld_) {
        pinching_ = pressed;
        if (pressed) {
            input.PointerDown(cursor_);
            // Places the second finger at once, so the pinch has both touches before the cursor
            // moves.
            UpdatePinch(cursor_);
        } else {
            input.PointerUp(cursor_);
            input.SetExtraTouches({});
        }
    }
}

void DesktopWindow::UpdatePinch(glm::vec2 screen) {
    const glm::vec2 size(FramebufferSize());
    // The second finger is the cursor mirrored through the centre: on 720x1280, (200, 300) gives
    // (520, 980). Moving towards the centre brings the two together, moving away spreads them.
    const glm::vec2 mirrored = size - screen;
    scene_->GetInput().SetExtraTouches({engine::Touch{1, mirrored, true}});
}

void DesktopWindow::PollEvents() {
    glfwPollEvents();
}

void DesktopWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}

bool DesktopWindow::CloseRequested() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void DesktopWindow::RequestClose() {
    // Only sets the flag that CloseRequested reads; the window stays open until this object is
    // destroyed.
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
    // A framebuffer 720 wide on a window 360 wide gives 2. If either width is zero the result is
    // 1, so callers never get zero or a division by zero.
    return windowWidth > 0 && size.x > 0 ? static_cast<float>(size.x) / windowWidth : 1.0f;
}
