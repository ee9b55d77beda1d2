/*
 * Drives the frames of a desktop window. Run attaches the scene to the window, then repeats the
 * same round: poll events, work out the frame's game time, let the frame driver do the frame,
 * present it, and sleep off what is left of the frame when the screen does not set the pace. The
 * scene and the window are held by reference, so both must outlive the host.
 */
#include "app/desktop/WindowHost.h"

#include <chrono>
#include <thread>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/common/FrameDriver.h"
#include "app/common/QuitSignals.h"
#include "app/common/StartupClock.h"
#include "app/desktop/DesktopWindow.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/OpenAlAudio.h"
#include "platform/scene/Scene.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/world/World.h"
#include "render/Image.h"

// settings_ is declared before frames_, so it is filled first. The font is then moved out of it
// into the frame driver and must not be read from settings_ afterwards.
WindowHost::WindowHost(engine::World& world, DesktopWindow& window, Settings settings)
    : scene_(world.GetScene()), window_(window), settings_(std::move(settings)),
      frames_(std::make_unique<FrameDriver>(scene_, settings_.ContentDir, settings_.Startup,
                                            std::move(settings_.Font))) {
    world.SetHaptics(std::make_unique<engine::DesktopHaptics>());
    frames_->SetSafeInsets(settings_.SafeArea);
    scene_.GetAudio().SetBackend(engine::OpenAlAudio::Open());
}

// Run detaches too, but a host whose Run was never called or was left by an exception must not
// leave its scene attached.
WindowHost::~WindowHost() {
    window_.Attach(nullptr);
}

bool WindowHost::Run(std::string& error) {
    QuitSignals::Install();
    window_.Attach(&scene_);
    double last = glfwGetTime();
    bool written = true;
    while (!ShouldStop()) {
        const double start = glfwGetTime();
        window_.PollEvents();
        // Polling may just have brought the close request; without this second check one more
        // frame would run after it.
        if (ShouldStop())
            break;
        const float dt = settings_.FixedFrameSeconds > 0.0f ? settings_.FixedFrameSeconds
                                                            : FrameTime(start - last);
        last = start;
        const bool drawn = Frame(dt);
        const bool lastFrame = settings_.Frames > 0 && FramesRun() >= settings_.Frames;
        // The picture is read before Present: after a swap OpenGL no longer guarantees what the
        // back buffer holds.
        if (lastFrame && settings_.Screenshot) {
            const glm::ivec2 size = window_.FramebufferSize();
            written = engine::Image::FromFramebuffer(size.x, size.y)
                          .WritePng(*settings_.Screenshot, error);
        }
        if (drawn)
            window_.Present(frames_->LastChanges());
        if (settings_.Startup && FramesRun() == 1)
            settings_.Startup->Finish("first swap");
        if (lastFrame)
            break;
        WaitForTargetRate(start, drawn);
    }
    // Closing, a signal and the last frame all end here: the one quit notification.
    scene_.NotifyQuit();
    window_.Attach(nullptr);
    return written;
}

bool WindowHost::ShouldStop() const {
    return window_.CloseRequested() || QuitSignals::Requested();
}

bool WindowHost::Frame(float deltaSeconds) {
    return frames_->Frame(window_.FramebufferSize(), window_.PixelsPerPoint(), deltaSeconds,
                          replay_ ? &*replay_ : nullptr, window_.ReadyBackBuffer());
}

long WindowHost::FramesRun() const {
    return frames_->FramesRun();
}

// A frame shown waits for the screen when vsync is on, unless it is shown by a copy.
void WindowHost::WaitForTargetRate(double frameStart, bool presented) const {
    if ((presented && window_.PresentsPaced()) || settings_.FixedFrameSeconds > 0.0f ||
        scene_.TargetFrameRate <= 0)
        return;
    // Counted from the frame's start, so the work done is part of the interval: at a target of 50
    // the interval is 0.02 s, and a frame that took 0.005 s sleeps 0.015 s.
    const double next = frameStart + 1.0 / scene_.TargetFrameRate;
    const double left = next - glfwGetTime();
    if (left > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
}
