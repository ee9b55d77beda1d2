/*
 * Runs a scene in a desktop window until the window closes, a quit signal arrives or the set
 * number of frames is done. Each pass of Run polls events into the scene's input, steps and draws
 * through Frame, swaps the buffers and sleeps off any spare time. The scene is attached to the
 * window only while Run is at work.
 */
#include "app/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <thread>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/DesktopWindow.h"
#include "app/QuitSignals.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/scene/Scene.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/services/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"

// The renderer takes its path from settings_, as the parameter has been moved from by then;
// settings_ must therefore be declared before renderer_.
WindowHost::WindowHost(engine::Scene& scene, DesktopWindow& window, Settings settings)
    : scene_(scene), window_(window), settings_(std::move(settings)),
      renderer_(std::make_unique<engine::Renderer>(settings_.ContentDir)) {
    if (!renderer_->FontError().empty())
        engine::Log::Error("texts are not drawn: " + renderer_->FontError());
    scene_.SetHaptics(std::make_unique<engine::DesktopHaptics>());
}

WindowHost::~WindowHost() {
    window_.Attach(nullptr);
}

float WindowHost::FrameTime(double measuredSeconds) {
    return static_cast<float>(std::clamp(measuredSeconds, 0.0, double{MaxFrameSeconds}));
}

bool WindowHost::Run(std::string& error) {
    QuitSignals::Install();
    window_.Attach(&scene_);
    double last = glfwGetTime();
    bool written = true;
    while (!ShouldStop()) {
        const double start = glfwGetTime();
        window_.PollEvents();
        // The events just polled may have asked to close, which spares a last step and drawing.
        if (ShouldStop())
            break;
        const float dt = settings_.FixedFrameSeconds > 0.0f ? settings_.FixedFrameSeconds
                                                            : FrameTime(start - last);
        last = start;
        Frame(dt);
        const bool lastFrame = settings_.Frames > 0 && frames_ >= settings_.Frames;
        // Read before the swap, after which the back buffer's contents are undefined.
        if (lastFrame && settings_.Screenshot) {
            const glm::ivec2 size = window_.FramebufferSize();
            written = engine::Image::FromFramebuffer(size.x, size.y)
                          .WritePng(*settings_.Screenshot, error);
        }
        window_.SwapBuffers();
        if (lastFrame)
            break;
        WaitForTargetRate(start);
    }
    // Closing, a signal and the last frame all end here: the one quit notification.
    scene_.NotifyQuit();
    window_.Attach(nullptr);
    return written;
}

bool WindowHost::ShouldStop() const {
    return window_.CloseRequested() || QuitSignals::Requested();
}

void WindowHost::Frame(float deltaSeconds) {
    const glm::ivec2 size = window_.FramebufferSize();
    // A minimised window is still stepped, so the scene is given at least 1 x 1.
    scene_.GetScreen().Width = std::max(size.x, 1);
    scene_.GetScreen().Height = std::max(size.y, 1);
    // Ads are measured in points: on a high-DPI screen a banner takes more pixels.
    if (auto* ads = dynamic_cast<engine::LocalAdsService*>(&scene_.GetAds()))
        ads->PixelsPerPoint = window_.PixelsPerPoint();
    // Ahead of the step, so that a move takes effect in its own frame.
    if (replay_)
        replay_->BeforeFrame(scene_.GetInput(), deltaSeconds);
    scene_.Step(deltaSeconds);
    if (size.x > 0 && size.y > 0) // minimised: nothing to draw
        renderer_->Render(scene_);
    ++frames_;
}

void WindowHost::WaitForTargetRate(double frameStart) const {
    if (settings_.Vsync || settings_.FixedFrameSeconds > 0.0f || scene_.TargetFrameRate <= 0)
        return;
    // Counted from the frame's start, so work is part of the interval: at a target of 50, a frame
    // that took 0.015 s sleeps 0.005 s.
    const double next = frameStart + 1.0 / scene_.TargetFrameRate;
    const double left = next - glfwGetTime();
    if (left > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
}
