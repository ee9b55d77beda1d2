#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct GLFWwindow;

namespace engine {
class Scene;
}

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
    void SwapBuffers();
    bool CloseRequested() const;
    // What the window's close button does.
    void RequestClose();
    glm::ivec2 FramebufferSize() const;
    // Framebuffer pixels per screen coordinate (2 on a typical high-DPI screen).
    float PixelsPerPoint() const;
    GLFWwindow* Handle() const { return window_; }

private:
    explicit DesktopWindow(GLFWwindow* window) : window_(window) {}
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
    engine::Scene* scene_ = nullptr;
    glm::vec2 cursor_{0.0f};
    bool leftHeld_ = false;
    bool pinching_ = false;
};
