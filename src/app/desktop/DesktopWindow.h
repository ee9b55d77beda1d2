#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/desktop/GlxPresenter.h"

struct GLFWwindow;

namespace engine {
class DirtyRegion;
class Scene;
} // namespace engine

// A GLFW window with an OpenGL 3.3 core context that turns the mouse and keyboard into the
// engine's input: the left button is the primary finger, the wheel scrolls, the right button
// adds a second finger mirrored through the screen centre (a pinch), key presses become key-down
// events and focus changes become focus notifications.
class DesktopWindow {
public:
    struct Settings {
        int Width = 540; // in screen coordinates; the framebuffer may be larger on high-DPI
        int Height = 960;
        bool Visible = true;
        bool Vsync = true;
        // Where the driver does not tell what a swap leaves in the back buffer, frames are shown
        // by copying their changed boxes out of the back buffer, which keeps it (false: swapped).
        bool PresentByCopy = true;
        const char* Title = "Tidetown";
    };

    // Null (with error set) when there is no display or no suitable GL.
    static std::unique_ptr<DesktopWindow> Open(const Settings& settings, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Events go to this scene's input from now on (null: nowhere).
    void Attach(engine::Scene* scene) { scene_ = scene; }
    void PollEvents();
    // Readies the back buffer for the next frame and says which earlier frame it holds: 1 the
    // last one shown, n the one n frames ago, 0 none. Empty when the driver does not say, so a
    // frame has to be kept elsewhere or drawn whole.
    std::optional<int> ReadyBackBuffer();
    // Shows the frame in the back buffer, which differs from the frame shown before only inside
    // changes.
    void Present(const engine::DirtyRegion& changes);
    // Shows the whole back buffer.
    void SwapBuffers();
    // Whether showing a frame waits for the screen (vsync), which paces the frame loop.
    bool PresentsPaced() const;
    bool CloseRequested() const;
    // What the window's close button does.
    void RequestClose();
    glm::ivec2 FramebufferSize() const;
    // Framebuffer pixels per screen coordinate (2 on a typical high-DPI screen).
    float PixelsPerPoint() const;
    GLFWwindow* Handle() const { return window_; }

private:
    DesktopWindow(GLFWwindow* window, bool vsync, bool presentByCopy);
    static void PinGlDriver();
    void InstallCallbacks();
    static DesktopWindow& From(GLFWwindow* window);
    // Window coordinates (origin top-left) to framebuffer pixels (origin bottom-left).
    glm::vec2 ToScreen(double x, double y) const;
    void OnCursor(glm::vec2 screen);
    void OnButton(int button, int action);
    void UpdatePinch(glm::vec2 screen);

    static std::string lastError_; // set by GLFW's error callback

    GLFWwindow* window_ = nullptr;
    GlxPresenter presenter_;
    bool vsync_ = true;
    // CopyBoxes: the back buffer holds the frame shown last, and the window shows all of it (an
    // uncovered or newly mapped window shows nothing of it until the next frame is shown whole).
    bool backHoldsShown_ = false;
    bool windowShowsAll_ = false;
    glm::ivec2 shownSize_{0};
    engine::Scene* scene_ = nullptr;
    glm::vec2 cursor_{0.0f};
    bool leftHeld_ = false;
    bool pinching_ = false;
};
